#pragma once
// One page of the level chooser: ten level buttons and a tip. An opened page (any level on it
// rated) shows its stars earned out of three a level; a locked page shows the stars it needs.
//
// Layout: levelRowCellViewGroup (the ten buttons, LevelRowCellView each), tip (child 0 the
// opened tip with its counter text as child 1, child 1 the locked tip with its text as
// child 1).
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "ui/level/LevelCellData.h"

#include <string_view>
#include <vector>

namespace gobble {

class LevelCellView : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "LevelCellView";
  std::string_view TypeName() const override { return kTypeName; }

  LevelCellView() = default;
  LevelCellView(const LevelCellView& other)
      : Component(other), levelRowCellViewGroup(other.levelRowCellViewGroup), tip(other.tip) {}

  void SetData(const LevelCellData& page);
  const LevelCellData& Data() const { return data; }
  bool IsOpened() const { return opened; }

  std::vector<platform::ObjectHandle> levelRowCellViewGroup;
  platform::ObjectHandle tip;

 private:
  LevelCellData data;
  bool opened = false;
};

}  // namespace gobble
