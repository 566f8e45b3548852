/*
 * Turns buff start and end events into flags and into what the hero shows for them. Init hooks
 * OnCustomInt to the event pool; OnCustomInt filters by event id, stores the flag of the buff
 * kind, then calls the matching show or hide step. Services are looked up through GameEntry at
 * each use, so a missing hero, input or entity manager skips the effect while the flag still
 * changes. The id of the newest glow is kept between showing and hiding it.
 */
#include "gameplay/PlayerHeroBuffHelper.h"

#include "contest/GameComponent.h"
#include "core/GameEntry.h"
#include "core/events/CustomEventArgs.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/Hero.h"
#include "platform/framework/EntityManager.h"
#include "presentation/InputComponent.h"
#include "presentation/entity/AccessoryEffect.h"
#include "presentation/entity/EntityExtension.h"

#include <memory>

namespace gobble {

namespace {
using IntArgs = CustomEventArgsOf<int32_t>;

Hero* CurrentHero() {
  const GameComponent* game = GameEntry::Game();
  return game != nullptr ? game->GetHero() : nullptr;
}

void ForceTouch() {
  if (InputComponent* input = GameEntry::Input()) input->ForceSetTouch();
}
}  // namespace

void PlayerHeroBuffHelper::ShowBothHandFood() {
  Hero* hero = CurrentHero();
  const FoodComponent* foods = GameEntry::Food();
  if (hero != nullptr && foods != nullptr) hero->ShowFood(foods->GetCurrentFoodId());
}

void PlayerHeroBuffHelper::HideBothHandFood() {
  if (Hero* hero = CurrentHero()) hero->HideLeftHandFood();
}

void PlayerHeroBuffHelper::ShowDoubleKcalEffect() {
  Hero* hero = CurrentHero();
  platform::EntityManager* manager = GameEntry::Entity();
  // Leaving before a new id is generated keeps the stored id on the previous glow, so a later hide
  // can still reach it.
  if (hero == nullptr || manager == nullptr) return;
  // A restart while on shows a second glow; the older one ends with its own keep time.
  doubleKcalEffectEntityId = EntityExtension::GenerateSerialId();
  auto data =
      std::make_shared<AccessoryEffectData>(doubleKcalEffectEntityId, kDoubleKcalEffectTypeId,
                                            hero->Id(), "Effect", kDoubleKcalEffectSeconds);
  data->Position = glm::vec3(0.0f);
  EntityExtension::ShowAccessoryEffect(*manager, std::move(data));
}

void PlayerHeroBuffHelper::HideDoubleKcalEffect() {
  platform::EntityManager* manager = GameEntry::Entity();
  // Id 0 means no glow was ever shown. HasEntity covers a glow whose keep time ran out before the
  // buff ended.
  if (manager != nullptr && doubleKcalEffectEntityId != 0 &&
      manager->HasEntity(doubleKcalEffectEntityId))
    manager->HideEntity(doubleKcalEffectEntityId);
}

void PlayerHeroBuffHelper::Shutdown() {
  subscriptions.Reset();
}

void PlayerHeroBuffHelper::Init() {
  platform::EventPool* events = GameEntry::Event();
  // A repeated Init stops here, so OnCustomInt is not registered twice and runs once per event.
  if (events == nullptr || !subscriptions.Empty()) return;
  subscriptions.Listen(*events, IntArgs::EventId(), this, &PlayerHeroBuffHelper::OnCustomInt);
}

void PlayerHeroBuffHelper::OnCustomInt(const void* /*sender*/, const platform::GameEventArgs& e) {
  const IntArgs* args = IntArgs::From(e);
  if (args == nullptr) return;
  bool on;
  if (args->CustomId == CustomEventId::BuffStart)
    on = true;
  else if (args->CustomId == CustomEventId::BuffEnd)
    on = false;
  else
    return;
  switch (args->Value) {
    case 1:
      // The flag is set before the touch is forced, so whatever that touch sets off already reads
      // IsAutoClick as true.
      isAutoClick = on;
      if (on) ForceTouch();
      break;
    case 2:
      isBothHand = on;
      if (on) {
        ShowBothHandFood();
        ForceTouch();
      } else {
        HideBothHandFood();
      }
      break;
    case 3:
      isDoubleKcal = on;
      if (on)
        ShowDoubleKcalEffect();
      else
        HideDoubleKcalEffect();
      break;
    default:
      break;
  }
}

}  // namespace gobble
