/*
 * Shows one level button and passes its press to PlayLevel. Init stores the level and rating and
 * calls Refresh, which picks between the locked look and the numbered look. The click listener is
 * added once, in OnEnable, and reads levelId at press time, so a reused cell plays the level it
 * was last given.
 */
#include "ui/level/LevelRowCellView.h"

#include "contest/LevelComponent.h"
#include "contest/SettleComponent.h"
#include "core/GameEntry.h"
#include "core/SoundExtension.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/SoundManager.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/UiText.h"
#include "ui/level/LevelPlay.h"

#include <string>

namespace gobble {

namespace {

platform::GameObject* Child(const platform::ObjectHandle& parent, size_t index) {
  platform::GameObject* object = parent.Get();
  return object != nullptr && index < object->ChildCount() ? object->ChildAt(index) : nullptr;
}

void SetActive(platform::GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

}  // namespace

void LevelRowCellView::OnEnable() {
  // OnEnable can run many times, and a second listener would start play twice per press. The copy
  // constructor does not copy this flag, so a cloned cell hooks its own button.
  if (hooked) return;
  platform::Button* button = Owner()->GetComponent<platform::Button>();
  if (button == nullptr) return;
  const platform::ComponentHandle<LevelRowCellView> self(this);
  button->onClick.AddListener([self] {
    if (LevelRowCellView* cell = self.Get()) cell->OnChooseButtonClick();
  });
  hooked = true;
}

void LevelRowCellView::Init(int32_t level, int32_t stars) {
  levelId = level;
  starId = stars;
  Refresh();
}

void LevelRowCellView::Refresh() {
  platform::GameObject* number = Child(value, 0);
  platform::GameObject* lock = Child(value, 1);
  // The locked look touches neither the number text nor the star slots; the branch below sets both
  // again once the cell gets a rating.
  if (starId == -1) {
    SetActive(star.Get(), false);
    SetActive(number, false);
    SetActive(lock, true);
    SetActive(mask.Get(), true);
    return;
  }
  if (starId < 0 || starId > 3) return;  // no such rating: left as it was
  SetActive(star.Get(), starId > 0);
  if (starId > 0) {
    for (size_t slot = 0; slot < 3; ++slot) {
      SetActive(Child(star, slot), true);
      // Slots count from 0, so a rating of 2 lights slots 0 and 1 and leaves slot 2 unlit. The
      // slot itself stays active in either case.
      if (platform::GameObject* slotObject = Child(star, slot);
          slotObject != nullptr && slotObject->ChildCount() > 1)
        slotObject->ChildAt(1)->SetActive(static_cast<int32_t>(slot) < starId);
    }
  }
  SetActive(number, true);
  if (platform::UiText* text =
          number != nullptr ? number->GetComponent<platform::UiText>() : nullptr)
    text->text = std::to_string(levelId);
  SetActive(lock, false);
  SetActive(mask.Get(), false);
}

void LevelRowCellView::OnChooseButtonClick() {
  PlayLevel(levelId);
  if (platform::SoundManager* sound = GameEntry::Sound()) SoundExtension::PlayUISound(*sound, 1);
}

}  // namespace gobble
