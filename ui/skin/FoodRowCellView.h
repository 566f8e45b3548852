#pragma once
// One food cell of the pantry: the food's icon and name, and by its record's lock state a
// coin price button (buyable, state 2), nothing more (owned, state 1), or the mask of a food
// out of reach (state 3; the rest of the cell keeps what it showed before). The choose mark
// follows the record's Selected property.
//
// The card button calls OnSelected, the coin button OnUnlock (hooked in code); each passes the
// cell to the controller's delegate and plays UI sound 1.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiText.h"
#include "ui/skin/SelectableRecord.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace gobble {

class FoodRowCellView : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "FoodRowCellView";
  std::string_view TypeName() const override { return kTypeName; }
  using SelectedFoodDelegate = std::function<void(FoodRowCellView& cell)>;
  using UnlockFoodDelegate = std::function<void(FoodRowCellView& cell)>;

  FoodRowCellView() = default;
  FoodRowCellView(const FoodRowCellView& other);

  void SetData(int32_t dataIndex, std::shared_ptr<FoodRowCellData> record,
               SelectedFoodDelegate onSelected, UnlockFoodDelegate onUnlock);
  void Refresh();
  // Shows the chosen mark (the record's Selected property).
  void SelectedChanged(bool selected);
  void OnSelected();
  void OnUnlock();

  int32_t DataIndex = -1;
  const std::shared_ptr<FoodRowCellData>& Data() const { return data; }

  // Layout fields.
  platform::ObjectHandle mask;
  platform::ObjectHandle unlock;
  platform::ObjectHandle chooseMark;
  platform::ComponentHandle<platform::UiText> coinText;
  platform::ComponentHandle<platform::UiText> nameText;
  platform::ComponentHandle<platform::UiImage> foodImage;
  platform::ComponentHandle<platform::Button> selectButton;
  platform::ComponentHandle<platform::Button> unlockButton;

 protected:
  void OnEnable() override { HookButtons(); }

 private:
  void HookButtons();
  void Detach();

  std::shared_ptr<FoodRowCellData> data;
  int selectedChangedId = 0;
  SelectedFoodDelegate selectedFoodDel;
  UnlockFoodDelegate unlockFoodDel;
  bool hooked = false;
};

}  // namespace gobble
