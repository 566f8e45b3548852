/*
 * Answers each question afresh from the components behind GameEntry, keeping no state of its own.
 * A missing component yields a neutral answer, 1 for a level or food id and false for the
 * yes-or-no questions, so callers need no null checks.
 */
#include "pacing/PlayProbe.h"

#include "ads/AdOverlay.h"
#include "contest/GameComponent.h"
#include "contest/LevelComponent.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "gameplay/FoodComponent.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/FormManager.h"
#include "presentation/InputComponent.h"

namespace gobble {

int32_t PlayProbe::ShowPlayerLevel() const {
  const LevelComponent* level = GameEntry::Level();
  return level != nullptr ? level->ShowPlayerLevel() : 1;
}

int32_t PlayProbe::CurrentFoodId() const {
  const FoodComponent* food = GameEntry::Food();
  return food != nullptr ? food->GetCurrentFoodId() : 1;
}

int32_t PlayProbe::MaxUnlockFoodId() const {
  const FoodComponent* food = GameEntry::Food();
  if (food == nullptr) return 1;
  const std::vector<int32_t>& locks = food->GetFoodLockInfo();
  // Scans from the back, so the first hit is the highest id and gaps don't matter. Ids start at 1:
  // a list of 1, 0, 1, 0 gives 3.
  for (size_t i = locks.size(); i-- > 0;)
    if (locks[i] == 1) return static_cast<int32_t>(i + 1);
  return 1;
}

bool PlayProbe::IsGameStart() const {
  const GameComponent* game = GameEntry::Game();
  return game != nullptr && game->IsGameStart();
}

bool PlayProbe::TouchEnter() const {
  const InputComponent* input = GameEntry::Input();
  return input != nullptr && input->TouchEnter();
}

bool PlayProbe::IsHudBare() const {
  const platform::FormManager* forms = GameEntry::UI();
  if (forms == nullptr || UIExtension::GetUIForm(UIFormId::GameMainForm) == nullptr) return false;
  // A full-screen ad stops the time.
  const platform::FrameLoop* loop = platform::FrameLoop::Current();
  // Needed because the loop below skips the ad overlay by name. With no current frame loop the
  // test is passed over.
  if (loop != nullptr && loop->GetTime().TimeScale() <= 0.0f) return false;
  for (const char* name : {"PopUp", "Top"}) {
    const platform::FormGroup* group = forms->GetUIGroup(name);
    if (group == nullptr) continue;
    for (const platform::FormLogic* form : group->AllForms()) {
      // The ad overlay stays open for the banner; it covers the HUD only while an ad shows.
      const platform::GameObject* owner = form->Owner();
      // A form without an owner can't be recognised as the overlay, so it counts as covering.
      if (owner == nullptr || owner->Name() != AdOverlay::kFormName) return false;
    }
  }
  // This list is not split by group, so a form loading anywhere counts.
  return forms->GetAllLoadingUIFormSerialIds().empty();
}

void PlayProbe::OpenUIForm(int32_t formId) const {
  UIExtension::OpenUIForm(formId);
}

std::shared_ptr<const PlayProbe> PlayProbe::Default() {
  // Built on the first call and shared by later ones.
  static const std::shared_ptr<const PlayProbe> probe = std::make_shared<PlayProbe>();
  return probe;
}

}  // namespace gobble
