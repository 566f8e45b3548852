/*
 * Answers questions about the running game by asking the components afresh on each call, without
 * caching. A missing component gives a neutral answer, 1 for levels and foods and false for
 * states, so callers need no null checks.
 */
#include "pacing/PlayProbe.h"

#include "contest/GameComponent.h"
#include "contest/LevelComponent.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "gameplay/FoodComponent.h"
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
  // Scanning from the end makes the first 1 found the highest: {1, 1, 0, 1, 0} gives id 4. The
  // index is compared before it is decremented, so the unsigned counter never indexes below 0.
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

void PlayProbe::OpenUIForm(int32_t formId) const {
  UIExtension::OpenUIForm(formId);
}

std::shared_ptr<const PlayProbe> PlayProbe::Default() {
  // Built on the first call and shared by later callers.
  static const std::shared_ptr<const PlayProbe> probe = std::make_shared<PlayProbe>();
  return probe;
}

}  // namespace gobble
