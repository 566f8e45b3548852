/*
 * Follows the running state of play from the game start and end events and starts the creation of
 * the hero and the tutorial decoration. Start subscribes once, and the two handlers keep the flags
 * from being true together. Creation runs detached under the token of creating, which Shutdown
 * cancels before it unsubscribes.
 */
#include "contest/GameComponent.h"

#include "contest/LevelComponent.h"
#include "core/GameEntry.h"
#include "core/events/CustomEventArgs.h"
#include "core/events/GameEndEventArgs.h"
#include "core/events/GameStartEventArgs.h"
#include "platform/framework/EntityManager.h"
#include "presentation/entity/Decorations.h"
#include "presentation/entity/EntityExtension.h"

#include <memory>

namespace gobble {

void GameComponent::Start() {
  platform::EventPool* events = GameEntry::Event();
  // Listening again while subscriptions are held would run each handler twice per event.
  if (events == nullptr || !subscriptions.Empty()) return;
  subscriptions.Listen(*events, GameStartEventArgs::EventId(), this, &GameComponent::OnGameStart);
  subscriptions.Listen(*events, GameEndEventArgs::EventId(), this, &GameComponent::OnGameEnd);
}

void GameComponent::Shutdown() {
  creating.Cancel();
  subscriptions.Reset();
}

void GameComponent::Play() {
  FireCustom(*GameEntry::Event(), this, CustomEventId::GamePlay);
}

void GameComponent::Create() {
  gameCreateHelper.CreateHero(creating.Token()).Forget();
}

void GameComponent::CreateTutorial() {
  const LevelComponent* level = GameEntry::Level();
  platform::EntityManager* manager = GameEntry::Entity();
  // Only level 1 passes this test, so the row asked for below is 40200 + 1 = 40201.
  if (level == nullptr || manager == nullptr || !level->IsTutorialsLevel()) return;
  EntityExtension::ShowDecorations(
      *manager, std::make_shared<DecorationsData>(EntityExtension::GenerateSerialId(),
                                                  40200 + level->ShowPlayerLevel(), 0));
}

void GameComponent::OnGameStart(const void* /*sender*/, const platform::GameEventArgs& /*e*/) {
  isGameStart = true;
  isGameEnd = false;
}

void GameComponent::OnGameEnd(const void* /*sender*/, const platform::GameEventArgs& /*e*/) {
  isGameStart = false;
  isGameEnd = true;
}

}  // namespace gobble
