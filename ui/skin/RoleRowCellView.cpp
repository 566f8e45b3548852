/*
 * Draws one role cell from its record and passes its button presses to the controller. SetData
 * drops the subscription to the old record, stores the new one and has it shown; Refresh then
 * picks the mask, ad, coin or owned look from the record's lock state and couldUnlock. Refresh
 * also sets unlockTypeId, which the controller reads when an unlock button is pressed, so the
 * button shown and the action taken agree. Cells are reused for other records, so nothing may be
 * left over from the previous one.
 */
#include "ui/skin/RoleRowCellView.h"

#include "core/GameEntry.h"
#include "core/SoundExtension.h"
#include "gameplay/RoleComponent.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/SoundManager.h"
#include "platform/uikit/CanvasGroup.h"
#include "ui/SpriteAtlasComponent.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace gobble {

namespace {

void SetActive(const platform::ObjectHandle& handle, bool active) {
  if (platform::GameObject* object = handle.Get()) object->SetActive(active);
}

// Copied into the label's own buffer, which keeps its room from one record to the next.
void SetText(const platform::ComponentHandle<platform::UiText>& handle, std::string_view text) {
  if (platform::UiText* label = handle.Get()) label->text.assign(text.data(), text.size());
}

// Alpha 1 and interactable for a cell with a record, alpha 0 and dead for one past the end.
void ShowCell(platform::GameObject& cell, bool shown) {
  platform::CanvasGroup* group = cell.GetComponent<platform::CanvasGroup>();
  // A cell without a CanvasGroup gets one on first use; later calls find it.
  if (group == nullptr) group = cell.AddComponent<platform::CanvasGroup>();
  if (group == nullptr) return;
  group->alpha = shown ? 1.0f : 0.0f;
  group->interactable = shown;
  group->blocksRaycasts = shown;
}

void PlayUISound1() {
  if (platform::SoundManager* sound = GameEntry::Sound()) SoundExtension::PlayUISound(*sound, 1);
}

}  // namespace

// The binding state is left out on purpose. A copied hooked flag would keep the copy from adding
// listeners to its own buttons, and a copied subscription id would belong to another cell.
RoleRowCellView::RoleRowCellView(const RoleRowCellView& other)
    : Component(other),
      mask(other.mask),
      unlock(other.unlock),
      coinButtonTrans(other.coinButtonTrans),
      adsButtonTrans(other.adsButtonTrans),
      chooseMark(other.chooseMark),
      ownerMark(other.ownerMark),
      coinText(other.coinText),
      adsText(other.adsText),
      maskText(other.maskText),
      roleImage(other.roleImage),
      selectButton(other.selectButton) {}

void RoleRowCellView::HookButtons() {
  // Both OnEnable and SetData come here, in either order. Without the flag a second pass would add
  // the listeners again and one press would run its handler twice.
  if (hooked) return;
  hooked = true;
  // The listeners hold a handle: a press after the cell is gone does nothing.
  const platform::ComponentHandle<RoleRowCellView> self(this);
  const auto hook = [&self](platform::Button* button, void (RoleRowCellView::*handler)()) {
    if (button == nullptr) return;
    button->onClick.AddListener([self, handler] {
      if (RoleRowCellView* cell = self.Get()) (cell->*handler)();
    });
  };
  hook(selectButton.Get(), &RoleRowCellView::OnSelected);
  // Both unlock buttons share one handler; unlockTypeId tells the controller which kind of unlock
  // is meant.
  for (const platform::ObjectHandle* trans : {&coinButtonTrans, &adsButtonTrans}) {
    if (platform::GameObject* object = trans->Get())
      hook(object->GetComponent<platform::Button>(), &RoleRowCellView::OnUnlock);
  }
}

void RoleRowCellView::Detach() {
  // An id of 0 means there is no subscription, so calling this twice is harmless.
  if (data != nullptr && selectedChangedId != 0) data->RemoveSelectedChanged(selectedChangedId);
  selectedChangedId = 0;
}

void RoleRowCellView::SetData(int32_t dataIndex, std::shared_ptr<RoleRowCellData> record,
                              SelectedRoleDelegate onSelected, UnlockRoleDelegate onUnlock) {
  HookButtons();
  // Must run while data still points to the old record, because the subscription is removed from
  // that record.
  Detach();
  DataIndex = dataIndex;
  if (record == nullptr) {
    data = nullptr;
    ShowCell(*Owner(), false);
    return;
  }
  ShowCell(*Owner(), true);
  selectedRoleDel = std::move(onSelected);
  unlockRoleDel = std::move(onUnlock);
  data = std::move(record);
  // The id kept here is what Detach later uses to end the subscription.
  selectedChangedId = ShowRecord(*this, *data);
}

void RoleRowCellView::SelectedChanged(bool selected) {
  SetActive(chooseMark, selected);
}

void RoleRowCellView::Refresh() {
  // Cleared before anything else, so a masked, owned or empty cell has type 0 and the controller
  // ignores its unlock press.
  unlockTypeId = 0;
  const RoleComponent* roles = GameEntry::Role();
  if (data == nullptr || roles == nullptr) return;
  const int32_t id = DataIndex + 1;
  const int32_t s = data->unlockStateId;
  // A negative state means ads are still owed; this branch also requires that enough foods are
  // unlocked.
  if (s < 0 && data->couldUnlock) {
    SetActive(mask, false);
    SetActive(unlock, true);
    SetActive(ownerMark, false);
    unlockTypeId = 2;
    SetActive(coinButtonTrans, false);
    SetActive(adsButtonTrans, true);
    // Ads watched of ads needed: the live entry counts up from the table's Value.
    const int64_t needed = -data->value;
    // With a table value of -3 and a live state of -2, needed is 3 and watched is -2 - (-3) = 1,
    // so the caption reads "1/3".
    const int64_t watched = static_cast<int64_t>(roles->GetLockedStateId(id)) - data->value;
    char count[48];
    const auto written = fmt::format_to_n(count, sizeof count, "{0}/{1}", watched, needed);
    // format_to_n reports the full length even when it had to cut the text, so the length is
    // capped at the buffer's size. The buffer has no terminating zero, hence the explicit length.
    SetText(adsText, std::string_view(count, std::min(written.size, sizeof count)));
  } else if (s <= 0 && !data->couldUnlock) {
    // Too few foods yet, for an ad role or a coin role alike.
    SetActive(mask, true);
    SetActive(unlock, false);
    SetActive(ownerMark, false);
  } else if (s == 0) {
    // State 0 with enough foods: the role is for sale for coins, which is type 1.
    SetActive(mask, false);
    SetActive(unlock, true);
    SetText(coinText, data->priceText);
    SetActive(ownerMark, false);
    unlockTypeId = 1;
    SetActive(coinButtonTrans, true);
    SetActive(adsButtonTrans, false);
  } else if (s == 1 || s == 2) {
    SetActive(mask, false);
    SetActive(unlock, false);
    SetActive(ownerMark, true);
  }
  if (s <= 0 && !data->couldUnlock) SetText(maskText, data->needsText);  // the foods it waits for
  SpriteAtlasComponent* sprites = GameEntry::SpriteAtlas();
  if (platform::UiImage* image = roleImage.Get(); image != nullptr && sprites != nullptr) {
    image->color = glm::vec4(1.0f);
    sprites->SetSprite(roleImage, data->icon, SpriteAtlasType::NormalUI);
    SpriteAtlasComponent::FitNativeSize(roleImage);
  }
  // Only an owned role can be chosen; a locked one is bought through its unlock button.
  if (platform::Button* button = selectButton.Get()) button->interactable = s == 1 || s == 2;
  // Refresh does not read the selection; it leaves the mark off, and SelectedChanged turns it on.
  // That is why a controller that refreshes a cell runs SelectDefault afterwards.
  SetActive(chooseMark, false);
}

void RoleRowCellView::OnSelected() {
  // A cell that has never been given a record has no delegate, and calling an empty std::function
  // would throw.
  if (selectedRoleDel) selectedRoleDel(*this);
  PlayUISound1();
}

void RoleRowCellView::OnUnlock() {
  if (unlockRoleDel) unlockRoleDel(*this);
  PlayUISound1();
}

}  // namespace gobble
