/*
 * Shows one food record in a reusable list cell and reports its two buttons to the delegates given
 * with the record. SetData drops the subscription to the previous record, stores the new one and
 * shows it through ShowRecord. Refresh draws the lock state, and SelectedChanged draws the choose
 * mark. A null record hides the cell but keeps it in its row.
 */
#include "ui/skin/FoodRowCellView.h"

#include "core/GameEntry.h"
#include "core/SoundExtension.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/SoundManager.h"
#include "platform/uikit/CanvasGroup.h"
#include "ui/SpriteAtlasComponent.h"

namespace gobble {

namespace {

void SetActive(const platform::ObjectHandle& handle, bool active) {
  if (platform::GameObject* object = handle.Get()) object->SetActive(active);
}

// Hides through the canvas group and not by deactivating the object, so the cell keeps its place
// in the row while being invisible and deaf to clicks. The group is added on first use if the
// layout has none.
void ShowCell(platform::GameObject& cell, bool shown) {
  platform::CanvasGroup* group = cell.GetComponent<platform::CanvasGroup>();
  if (group == nullptr) group = cell.AddComponent<platform::CanvasGroup>();
  if (group == nullptr) return;
  group->alpha = shown ? 1.0f : 0.0f;
  group->interactable = shown;
  group->blocksRaycasts = shown;
}

}  // namespace

// Copies the layout references alone. The record, subscription id, delegates and hooked flag start
// fresh, so a clone never removes the original's subscription and hooks its own buttons.
FoodRowCellView::FoodRowCellView(const FoodRowCellView& other)
    : Component(other),
      mask(other.mask),
      unlock(other.unlock),
      chooseMark(other.chooseMark),
      coinText(other.coinText),
      nameText(other.nameText),
      foodImage(other.foodImage),
      selectButton(other.selectButton),
      unlockButton(other.unlockButton) {}

void FoodRowCellView::HookButtons() {
  // Both OnEnable and SetData come here, whichever is first; the flag keeps a press from calling
  // its handler twice.
  if (hooked) return;
  hooked = true;
  const platform::ComponentHandle<FoodRowCellView> self(this);
  const auto hook = [&self](platform::Button* button, void (FoodRowCellView::*handler)()) {
    if (button == nullptr) return;
    // The listener copies the handle, as it outlives this method; the outer lambda borrows it by
    // reference just for the two calls below.
    button->onClick.AddListener([self, handler] {
      if (FoodRowCellView* cell = self.Get()) (cell->*handler)();
    });
  };
  hook(selectButton.Get(), &FoodRowCellView::OnSelected);
  hook(unlockButton.Get(), &FoodRowCellView::OnUnlock);
}

void FoodRowCellView::Detach() {
  // An id of 0 means not subscribed, so calling this twice is harmless.
  if (data != nullptr && selectedChangedId != 0) data->RemoveSelectedChanged(selectedChangedId);
  selectedChangedId = 0;
}

void FoodRowCellView::SetData(int32_t dataIndex, std::shared_ptr<FoodRowCellData> record,
                              SelectedFoodDelegate onSelected, UnlockFoodDelegate onUnlock) {
  HookButtons();
  // Must run while data still points to the old record, since the id belongs to that record.
  // Otherwise the reused cell would go on following the old food's selection.
  Detach();
  DataIndex = dataIndex;
  if (record == nullptr) {
    data = nullptr;
    ShowCell(*Owner(), false);
    return;
  }
  ShowCell(*Owner(), true);
  selectedFoodDel = std::move(onSelected);
  unlockFoodDel = std::move(onUnlock);
  data = std::move(record);
  selectedChangedId = ShowRecord(*this, *data);
}

void FoodRowCellView::SelectedChanged(bool selected) {
  SetActive(chooseMark, selected);
}

// Draws from the stored record and does nothing without one. Cells are reused, so states 1 and 2
// each set the mask and the unlock part explicitly.
void FoodRowCellView::Refresh() {
  if (data == nullptr) return;
  const int32_t s = data->unlockStateId;
  // Only an owned food can be chosen; a locked one is bought through its unlock button.
  if (platform::Button* button = selectButton.Get()) button->interactable = s == 1;
  if (s == 3) {
    // Out of reach: masked; what lies under the mask is whatever the cell showed before.
    SetActive(mask, true);
    return;
  }
  if (s == 2) {
    SetActive(mask, false);
    SetActive(unlock, true);
    if (platform::UiText* label = coinText.Get()) label->text = data->priceText;
  } else if (s == 1) {
    SetActive(mask, false);
    SetActive(unlock, false);
  }
  if (s == 1 || s == 2) {
    if (platform::UiText* label = nameText.Get()) label->text = data->name;
    SpriteAtlasComponent* sprites = GameEntry::SpriteAtlas();
    if (platform::UiImage* image = foodImage.Get(); image != nullptr && sprites != nullptr) {
      // White leaves the sprite untinted, whatever colour the image had before.
      image->color = glm::vec4(1.0f);
      sprites->SetSprite(foodImage, data->icon, SpriteAtlasType::NormalUI);
      SpriteAtlasComponent::FitNativeSize(foodImage);
    }
    // The mark goes off here, even for a chosen food, so SelectedChanged has to follow a Refresh
    // for the mark to show.
    SetActive(chooseMark, false);
  }
}

void FoodRowCellView::OnSelected() {
  // The delegate may be empty, in which case the press just plays the sound.
  if (selectedFoodDel) selectedFoodDel(*this);
  if (platform::SoundManager* sound = GameEntry::Sound()) SoundExtension::PlayUISound(*sound, 1);
}

void FoodRowCellView::OnUnlock() {
  if (unlockFoodDel) unlockFoodDel(*this);
  if (platform::SoundManager* sound = GameEntry::Sound()) SoundExtension::PlayUISound(*sound, 1);
}

}  // namespace gobble
