#pragma once
// Feeds the level chooser's list: one page of ten levels per ten star entries, 417 list units
// high, with the star total that opens it.
//
// Star lists of other lengths: the last page holds the levels left over, and a page beyond
// the unlock totals takes the last total (with a Warning); nothing reads past a list.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/uikit/VirtualList.h"
#include "ui/level/LevelCellData.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace gobble {

class LevelScrollerController : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "LevelScrollerController";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr int kLevelsPerPage = 10;
  static constexpr float kPageHeight = 417.0f;

  LevelScrollerController() = default;
  LevelScrollerController(const LevelScrollerController& other)
      : Component(other), scroller(other.scroller), cellTemplate(other.cellTemplate) {}

  // Rebuilds the pages from the star component and reloads the list from the top.
  void UpdateData();
  // The pages for a star list and the unlock totals (exposed for the tests).
  static std::vector<LevelCellData> BuildPages(const std::vector<int32_t>& stars,
                                               const std::vector<int32_t>& unlockCounts);

  int GetNumberOfCells() const { return static_cast<int>(dataGroup.size()); }
  float GetCellViewSize(int /*dataIndex*/) const { return kPageHeight; }
  platform::GameObject* GetCellView(platform::VirtualList& list, int dataIndex);
  const std::vector<LevelCellData>& DataGroup() const { return dataGroup; }

  platform::ComponentHandle<platform::VirtualList> scroller;
  platform::ObjectHandle cellTemplate;

 protected:
  void OnEnable() override;

 private:
  std::vector<LevelCellData> dataGroup;
};

}  // namespace gobble
