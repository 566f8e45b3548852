#include "contest/GameComponent.h"

#include "core/GameEntry.h"
#include "core/events/CustomEventArgs.h"
#include "core/events/GameEndEventArgs.h"
#include "core/events/GameStartEventArgs.h"

namespace gobble {

void GameComponent::Start() {
  platform::EventPool* events = GameEntry::Event();
  if (events == nullptr || subscribedTo != nullptr) return;
  events->Subscribe(GameStartEventArgs::EventId(), this, &GameComponent::OnGameStart);
  events->Subscribe(GameEndEventArgs::EventId(), this, &GameComponent::OnGameEnd);
  subscribedTo = events;
}

void GameComponent::Shutdown() {
  if (subscribedTo == nullptr) return;
  subscribedTo->Unsubscribe(GameStartEventArgs::EventId(), this, &GameComponent::OnGameStart);
  subscribedTo->Unsubscribe(GameEndEventArgs::EventId(), this, &GameComponent::OnGameEnd);
  subscribedTo = nullptr;
}

void GameComponent::Play() {
  FireCustom(*GameEntry::Event(), this, CustomEventId::GamePlay);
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
