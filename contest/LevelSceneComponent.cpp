/*
 * Runs the timed steps between a level scene waking and its forms opening. InitAsync stores the
 * scene's info and then starts the chain, so the info can be read while the waits run.
 */
#include "contest/LevelSceneComponent.h"

#include "contest/GameComponent.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/UIFormId.h"
#include "gameplay/HeroComponent.h"

namespace gobble {

platform::Task<> LevelSceneComponent::InitAsync(platform::ComponentHandle<LevelSceneInfo> value) {
  info = value;
  return Begin(flow.Token());
}

platform::Task<> LevelSceneComponent::Begin(platform::CancellationToken token) {
  co_await platform::Frames(2);
  if (GameComponent* game = GameEntry::Game()) game->Create();
  // Not awaited, so the task from InitAsync completes once hero creation has been requested,
  // without waiting for the forms.
  OpenForms(token).Forget();
}

platform::Task<> LevelSceneComponent::OpenUIForm() {
  return OpenForms(flow.Token());
}

platform::Task<> LevelSceneComponent::OpenForms(platform::CancellationToken /*token*/) {
  co_await platform::Delay(kOpenFormDelaySeconds);
  const HeroComponent* hero = GameEntry::Hero();
  // A missing HeroComponent counts as no player yet and leads to the creation form.
  if (hero != nullptr && hero->GetIsCreatedPlayer()) {
    UIExtension::OpenUIForm(UIFormId::GameMainForm);
  } else {
    UIExtension::OpenUIForm(UIFormId::CreatePlayerForm);
  }
  UIExtension::OpenUIForm(UIFormId::TipForm);
}

platform::Task<> LevelSceneComponent::OpenUIFromGameMain() {
  return Wait(flow.Token());
}

platform::Task<> LevelSceneComponent::Wait(platform::CancellationToken /*token*/) {
  co_await platform::Delay(kOpenFormDelaySeconds);
}

}  // namespace gobble
