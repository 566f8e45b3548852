#pragma once
// Feeds the pantry's list: one record per Food row, and what selecting and unlocking a food
// cell do. Selecting makes the food current (not saved) and fires FoodChange. Unlocking pays
// the coin price, unlocks the food (current and saved), fires FoodChange, and turns the next
// food, if it was out of reach, buyable.
//
// A second press on an unlock (the food owned by then) never charges again.
#include "platform/engine/Task.h"
#include "ui/skin/FoodRowCellView.h"
#include "ui/skin/GridScrollerController.h"
#include "ui/skin/SelectableRecord.h"

#include <memory>
#include <string_view>
#include <vector>

namespace gobble {

class FoodScrollerController : public GridScrollerController {
 public:
  static constexpr std::string_view kTypeName = "FoodScrollerController";
  std::string_view TypeName() const override { return kTypeName; }

  FoodScrollerController() = default;
  FoodScrollerController(const FoodScrollerController& other) : GridScrollerController(other) {}

  void UpdateData();
  int RecordCount() const override { return static_cast<int>(dataGroup.size()); }
  const std::vector<std::shared_ptr<FoodRowCellData>>& DataGroup() const { return dataGroup; }

  void CellViewSelected(FoodRowCellView& cell);
  void CellViewUnlocked(FoodRowCellView& cell);
  void SelectDefault();

 protected:
  void BindRow(platform::GameObject& row, int firstIndex) override;

 private:
  void SetRecordState(size_t index, int32_t state);
  static platform::Task<> SelectDefaultNextFrame(
      platform::ComponentHandle<FoodScrollerController> self);

  std::vector<std::shared_ptr<FoodRowCellData>> dataGroup;
};

}  // namespace gobble
