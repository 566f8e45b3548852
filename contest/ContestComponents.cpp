/*
 * Registers the contest's types so that they can be created by name: components and forms in the
 * factory passed in, the eater logics in the one shared registry.
 */
#include "contest/ContestComponents.h"

#include "contest/CountdownForm.h"
#include "contest/GameFailedForm.h"
#include "contest/GameSuccessForm.h"
#include "contest/PkHeroModel.h"
#include "contest/PkHeroNpc.h"
#include "contest/PkHeroPlayer.h"
#include "contest/PlayerKillingForm.h"
#include "contest/PlayerMatchingForm.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/framework/EntityLogicRegistry.h"
#include "platform/framework/FormLogic.h"

namespace gobble {

void RegisterContestComponents(platform::ComponentFactory& factory) {
  RegisterPkHeroComponents(factory);
  platform::EntityLogicRegistry& logics = platform::EntityLogicRegistry::Instance();
  logics.Register<PkHeroPlayer>(PkHeroPlayer::kLogicName);
  logics.Register<PkHeroNpc>(PkHeroNpc::kLogicName);
  // The matching form stands for all five: once the factory knows it, a repeated call stops here.
  // The registrations above run on every call.
  if (factory.Find(PlayerMatchingForm::kTypeName) != nullptr) return;
  RegisterForm<PlayerMatchingForm>(factory);
  RegisterForm<PlayerKillingForm>(factory);
  RegisterForm<CountdownForm>(factory);
  RegisterForm<GameSuccessForm>(factory);
  RegisterForm<GameFailedForm>(factory);
}

}  // namespace gobble
