#pragma once
// One role cell of the wardrobe: the role's picture and, by its record's lock state, the
// owner mark (owned or current), a coin price button, an ad button with the ads watched out
// of those needed ("1/3"), or the mask of a role whose foods are not unlocked yet. The choose
// mark follows the record's Selected property.
//
// The cell's own buttons (the card, the coin and the ad buttons) are hooked in code: the card
// calls OnSelected, the two unlock buttons OnUnlock; each passes the cell to the controller's
// delegate and plays UI sound 1.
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

class RoleRowCellView : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "RoleRowCellView";
  std::string_view TypeName() const override { return kTypeName; }
  using SelectedRoleDelegate = std::function<void(RoleRowCellView& cell)>;
  using UnlockRoleDelegate = std::function<void(RoleRowCellView& cell)>;

  RoleRowCellView() = default;
  // A copy from the layout's prototype: layout fields only, unbound and unhooked.
  RoleRowCellView(const RoleRowCellView& other);

  // Shows `record` (index `dataIndex`) with the controller's handlers; a null record empties
  // the cell (transparent, not interactable).
  void SetData(int32_t dataIndex, std::shared_ptr<RoleRowCellData> record,
               SelectedRoleDelegate onSelected, UnlockRoleDelegate onUnlock);
  void Refresh();
  // Shows the chosen mark (the record's Selected property).
  void SelectedChanged(bool selected);
  void OnSelected();
  void OnUnlock();

  int32_t GetUnlockTypeId() const { return unlockTypeId; }
  int32_t DataIndex = -1;
  const std::shared_ptr<RoleRowCellData>& Data() const { return data; }

  // Layout fields.
  platform::ObjectHandle mask;
  platform::ObjectHandle unlock;
  platform::ObjectHandle coinButtonTrans;
  platform::ObjectHandle adsButtonTrans;
  platform::ObjectHandle chooseMark;
  platform::ObjectHandle ownerMark;
  platform::ComponentHandle<platform::UiText> coinText;
  platform::ComponentHandle<platform::UiText> adsText;
  platform::ComponentHandle<platform::UiText> maskText;  // the foods still needed
  platform::ComponentHandle<platform::UiImage> roleImage;
  platform::ComponentHandle<platform::Button> selectButton;

 protected:
  void OnEnable() override { HookButtons(); }

 private:
  void HookButtons();
  void Detach();

  int32_t unlockTypeId = 0;
  std::shared_ptr<RoleRowCellData> data;
  int selectedChangedId = 0;
  SelectedRoleDelegate selectedRoleDel;
  UnlockRoleDelegate unlockRoleDel;
  bool hooked = false;
};

}  // namespace gobble
