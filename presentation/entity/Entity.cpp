/*
 * Carries an entity through its pooled life by running the platform hook first and adding the
 * game's own work around it. A show stores the data, then names and places the object, then
 * subscribes; a hide undoes the subscription before the platform hides the object. The attach,
 * recycle and update hooks only forward, giving derived logics one base to call.
 */
#include "presentation/entity/Entity.h"

#include "platform/engine/Log.h"
#include "platform/framework/EntityManager.h"

#include <fmt/format.h>

namespace gobble {

void Entity::OnInit(const platform::UserData& userData) {
  EntityLogic::OnInit(userData);
  cachedAnimator_ = platform::ComponentHandle<platform::Animator>(
      CachedObject().GetComponentInChildren<platform::Animator>(true));
}

void Entity::OnRecycle() {
  EntityLogic::OnRecycle();
}

void Entity::OnShow(const platform::UserData& userData) {
  EntityLogic::OnShow(userData);
  std::shared_ptr<EntityData> data = EntityDataOf(userData);
  if (data == nullptr) {
    // Nothing from an earlier show may stand in for the missing data.
    m_EntityData.reset();
    platform::Log::Error("Entity data is invalid.");
    return;
  }
  m_EntityData = std::move(data);
  CachedObject().SetName(fmt::format("[Entity {}]", Id()));
  CachedTransform().SetLocalPlacement(m_EntityData->Position, m_EntityData->Rotation,
                                      m_EntityData->Scale);
  // Comes last so that an override already finds Data() set and the object placed.
  SubscribeEvent();
}

void Entity::OnHide(bool isShutdown, const platform::UserData& userData) {
  // Runs even if the show stopped early on invalid data, so an override must cope with having
  // subscribed to nothing.
  UnsubscribeEvent();
  EntityLogic::OnHide(isShutdown, userData);
}

void Entity::OnAttached(platform::EntityLogic& childEntity, platform::Transform& parentTransform,
                        const platform::UserData& userData) {
  EntityLogic::OnAttached(childEntity, parentTransform, userData);
}

void Entity::OnDetached(platform::EntityLogic& childEntity, const platform::UserData& userData) {
  EntityLogic::OnDetached(childEntity, userData);
}

void Entity::OnAttachTo(platform::EntityLogic& parentEntity, platform::Transform& parentTransform,
                        const platform::UserData& userData) {
  EntityLogic::OnAttachTo(parentEntity, parentTransform, userData);
}

void Entity::OnDetachFrom(platform::EntityLogic& parentEntity, const platform::UserData& userData) {
  EntityLogic::OnDetachFrom(parentEntity, userData);
}

void Entity::OnUpdate(float elapsed, float realElapsed) {
  EntityLogic::OnUpdate(elapsed, realElapsed);
}

void Entity::HideSelf() {
  platform::EntityManager* manager = Manager();
  // The identity check matters as well as the id: if the manager holds another logic under this
  // id, that one must not be hidden.
  if (manager != nullptr && manager->HasEntity(Id()) && manager->GetEntity(Id()) == this)
    manager->HideEntity(Id());
}

}  // namespace gobble
