#pragma once
// One level button of a chooser page: the level number with up to three lit stars, or, for a
// level never rated (star -1), a lock sign under a dimming mask. Its button sets the level
// and starts (or restarts) play with it.
//
// Layout: star (three slots, each with its lit star as child 1), value (child 0 the number
// text, child 1 the lock sign), mask; a Button on the cell's own object.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectHandle.h"

#include <cstdint>
#include <string_view>

namespace gobble {

class LevelRowCellView : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "LevelRowCellView";
  std::string_view TypeName() const override { return kTypeName; }

  LevelRowCellView() = default;
  LevelRowCellView(const LevelRowCellView& other)
      : Component(other), star(other.star), value(other.value), mask(other.mask) {}

  void Init(int32_t level, int32_t stars);
  void Refresh();
  void OnChooseButtonClick();

  int32_t LevelId() const { return levelId; }
  int32_t StarId() const { return starId; }

  platform::ObjectHandle star;
  platform::ObjectHandle value;
  platform::ObjectHandle mask;

 protected:
  void OnEnable() override;

 private:
  int32_t levelId = 0;
  int32_t starId = -1;
  bool hooked = false;
};

}  // namespace gobble
