/*
 * Runs one eater of the contest, from showing its entity and loading its body to each bite and its
 * kcal. OnShow resets the shared data and loads the body in the background; PlayEat then runs
 * bites against that same data. Both coroutines hold a handle to the eater and their own reference
 * to the data, and compare the two after waiting. OnHide drops the eater's data, which makes work
 * still in flight stop.
 */
#include "contest/PkHero.h"

#include "contest/PkHeroModel.h"
#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/FoodEffect.h"
#include "gameplay/KcalComponent.h"
#include "gameplay/RoleComponent.h"
#include "platform/engine/Log.h"
#include "platform/framework/EntityLogicRegistry.h"
#include "platform/framework/EntityManager.h"
#include "presentation/entity/EntityExtension.h"
#include "presentation/entity/ObjectModel.h"

namespace gobble {

int32_t PkHero::CheckedFoodId(int32_t foodId) {
  const FoodComponent* foods = GameEntry::Food();
  // Valid ids run from 1 to the row count: with 40 foods, both 0 and 41 become 1. Without a Food
  // component nothing can be checked, so the id passes unchanged.
  if (foods == nullptr || (foodId >= 1 && foodId <= foods->GetAllCount())) return foodId;
  platform::Log::Warning("The contest food {} is not in the Food table; food 1 is used.", foodId);
  return 1;
}

int32_t PkHero::CheckedRoleId(int32_t roleId) {
  const RoleComponent* roles = GameEntry::Role();
  // The same range rule as for foods, against the Role table; the id passes unchanged when there
  // is no Role component.
  if (roles == nullptr || (roleId >= 1 && roleId <= roles->GetAllCount())) return roleId;
  platform::Log::Warning("The contest role {} is not in the Role table; role 1 is used.", roleId);
  return 1;
}

PkHeroModel* PkHero::GetHeroModel() const {
  return data != nullptr ? data->heroModel.Get() : nullptr;
}

void PkHero::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  data = EntityDataAs<PkHeroData>(userData);
  if (data == nullptr) {
    platform::Log::Error("PkHero data is invalid.");
    return;
  }
  data->kcal = 0;
  data->playerId = PlayerId();
  // Data may carry values from earlier use, so the old body and its entity id are cleared before a
  // new one is requested.
  data->heroModel = {};
  data->modelEntity = 0;
  isCouldEat = true;
  isStop = false;
  InitField();
  // Started last, because the coroutine reads the data prepared above. It is not awaited, so the
  // eater can exist for a while without a body, and GetHeroModel then returns nullptr.
  ShowModelEntity(platform::ComponentHandle<PkHero>(this)).Forget();
}

platform::Task<> PkHero::ShowModelEntity(platform::ComponentHandle<PkHero> self) {
  PkHero* hero = self.Get();
  platform::EntityManager* manager = GameEntry::Entity();
  const RoleComponent* roles = GameEntry::Role();
  if (hero == nullptr || hero->data == nullptr || manager == nullptr || roles == nullptr) co_return;
  // Holding this reference across the wait keeps the data alive, so its address cannot be reused
  // and the pointer comparison below reliably tells whether the eater still has the same data.
  const std::shared_ptr<PkHeroData> heroData = hero->data;
  const int entityId = EntityExtension::GenerateSerialId();
  heroData->modelEntity = entityId;
  platform::GameObject* point = hero->CachedObject().Find("Model");
  EntityExtension::ShowObjectModel(
      *manager, std::make_shared<ObjectModelData>(
                    entityId, roles->GetPkEntityId(heroData->gender), hero->Id(),
                    point != nullptr ? point->Handle() : platform::ObjectHandle()));
  const bool loaded = co_await EntityExtension::IsLoadEntitySuccess(*manager, entityId);
  // The eater may have been destroyed or hidden during the wait, so the pointer from before it
  // must not be used again.
  hero = self.Get();
  if (hero == nullptr || hero->data != heroData) {
    // The eater went meanwhile: its body is not wanted.
    if (loaded && manager->HasEntity(entityId)) manager->HideEntity(entityId);
    co_return;
  }
  if (!loaded) co_return;
  Entity* model = EntityExtension::GetGameEntity(*manager, entityId);
  PkHeroModel* body =
      model != nullptr ? model->CachedObject().GetComponentInChildren<PkHeroModel>(true) : nullptr;
  if (body == nullptr) {
    platform::Log::Warning("The contest model of role '{}' has no PkHeroModel.", heroData->gender);
    co_return;
  }
  heroData->heroModel = platform::ComponentHandle<PkHeroModel>(body);
  body->Init(heroData);
  // The layer covers the eater's whole hierarchy, and OnHide sets it back to the default.
  hero->CachedObject().SetLayerRecursively(heroData->isUI ? Constant::Layer::UI3DLayerId()
                                                          : Constant::Layer::DefaultLayerId());
  hero->OnModelReady();
}

void PkHero::OnHide(bool isShutdown, const platform::UserData& userData) {
  // Must run before the data is reset, since GetHeroModel finds the body through it.
  if (PkHeroModel* model = GetHeroModel()) model->HideFood();
  CachedObject().SetLayerRecursively(Constant::Layer::DefaultLayerId());
  // A bite in flight sees another data (or none) and ends quietly.
  data.reset();
  Entity::OnHide(isShutdown, userData);
}

platform::Task<> PkHero::PlayEat() {
  // Binds the bite to the data held now. Before a show or after a hide this is null, and Bite
  // returns at once.
  return Bite(platform::ComponentHandle<PkHero>(this), data);
}

platform::Task<> PkHero::Bite(platform::ComponentHandle<PkHero> self,
                              std::shared_ptr<PkHeroData> heroData) {
  PkHero* hero = self.Get();
  if (hero == nullptr || heroData == nullptr) co_return;
  hero->isCouldEat = false;
  const bool isPlayer = hero->IsPlayer();
  const float second = heroData->eatSecond;
  // Captures by value because the model may call it after this coroutine has finished. The data
  // check keeps a late call from ending a bite on an eater that has since been hidden or given
  // other data.
  const auto ended = [self, heroData] {
    PkHero* eater = self.Get();
    if (eater != nullptr && eater->data == heroData) eater->OnEatEndCb();
  };
  PkHeroModel* model = heroData->heroModel.Get();
  if (model != nullptr) model->PlayEat(second, ended, isPlayer).Forget();
  // The kcal lands halfway: with eatSecond 0.6, it is added 0.3 seconds into the bite.
  co_await platform::Delay(second * 0.5f);

  hero = self.Get();
  if (hero == nullptr || hero->data != heroData) co_return;
  const FoodComponent* foods = GameEntry::Food();
  heroData->kcal += foods != nullptr ? foods->GetKcal(heroData->foodId) : 0;
  if (heroData->kcalEvent) heroData->kcalEvent(heroData->kcal);
  // The kcalEvent callback runs outside code that may hide the eater, so handle and data are
  // checked again before either is used.
  hero = self.Get();
  if (hero == nullptr || hero->data != heroData) co_return;
  hero->OnBitePaid();
  // Fetched again through the handle, because the body found before the wait may be gone by now.
  if (PkHeroModel* body = heroData->heroModel.Get()) {
    body->RefreshBlendShape(Constant::Time::ChangeFrame);
    body->RefreshScale();
  }
  hero->ShowBiteEffect();
  // The pointer from the start of the bite is only compared here, never followed. It tells whether
  // PlayEat received the ended callback; if not, the bite must end itself, even when a body has
  // arrived meanwhile. With eatSecond 0.6, that is another 0.3 seconds.
  if (model == nullptr) {
    // No body to animate: the bite still ends, a bite's length after it began.
    co_await platform::Delay(second * 0.5f);
    ended();
  }
}

void PkHero::ShowBiteEffect() {
  platform::EntityManager* manager = GameEntry::Entity();
  PkHeroModel* model = GetHeroModel();
  if (model == nullptr || manager == nullptr || data == nullptr) return;
  auto effect = std::make_shared<FoodEffectData>(EntityExtension::GenerateSerialId(), 50002,
                                                 model->GetGradient());
  effect->Position = model->GetMouthPoint();
  // The kcal already includes the current bite, so the effect's size follows the new total.
  effect->Scale = KcalComponent::GetScale(data->kcal) * 0.4f;
  platform::EntityLogicRegistry::Instance().Register<FoodEffect>(FoodEffect::kLogicName);
  EntityExtension::ShowFoodEffect(*manager, std::move(effect));
}

}  // namespace gobble
