/*
 * Builds the hero's data, requests the show and remembers the hero once the show is confirmed.
 * Callers get the hero through a handle that is looked up again on each GetHero.
 */
#include "contest/GameCreateHelper.h"

#include "core/GameEntry.h"
#include "gameplay/Hero.h"
#include "gameplay/HeroData.h"
#include "gameplay/RoleComponent.h"
#include "platform/framework/EntityLogicRegistry.h"
#include "platform/framework/EntityManager.h"
#include "presentation/entity/EntityExtension.h"

#include <memory>

namespace gobble {

Hero* GameCreateHelper::GetHero() const {
  return hero.Get();
}

platform::Task<> GameCreateHelper::CreateHero(platform::CancellationToken /*token*/) {
  platform::EntityManager* manager = GameEntry::Entity();
  if (manager == nullptr) co_return;
  const int entityId = EntityExtension::GenerateSerialId();
  const RoleComponent* roles = GameEntry::Role();
  // Role 1 is used when there is no role service.
  auto data = std::make_shared<HeroData>(entityId, Hero::kEntityTypeId,
                                         roles != nullptr ? roles->GetCurrentRoleId() : 1);
  data->Position = glm::vec3(0.0f);
  // Registered before the show request, so the logic name is known when the entity comes up.
  platform::EntityLogicRegistry::Instance().Register<Hero>(Hero::kLogicName);
  EntityExtension::ShowHero(*manager, std::move(data));
  if (!co_await EntityExtension::IsLoadEntitySuccess(*manager, entityId)) co_return;
  const platform::ComponentHandle<Hero> shown = manager->GetEntityHandle<Hero>(entityId);
  // The wait can span frames, so the hero is looked up by id afterwards; an empty result leaves
  // the former handle in place.
  if (shown.Get() != nullptr) hero = shown;
}

}  // namespace gobble
