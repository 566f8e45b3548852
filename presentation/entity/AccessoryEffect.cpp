/*
 * Shows an effect in two steps: OnShow takes the data and asks the manager to attach it to its
 * owner, and OnAttachTo then aligns it. OnUpdate counts its life and hides it.
 */
#include "presentation/entity/AccessoryEffect.h"

#include "platform/engine/Log.h"
#include "platform/framework/EntityManager.h"

namespace gobble {

void AccessoryEffect::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  data_ = EntityDataAs<AccessoryEffectData>(userData);
  if (data_ == nullptr) {
    platform::Log::Error("AccessoryEffect Data is Invalid ");
    return;
  }
  // Each show counts its keep time from zero, whatever an earlier show had used up.
  life_.Reset();
  // The manager logs a missing owner or attach point and leaves the effect where it is.
  if (platform::EntityManager* manager = Manager())
    manager->AttachEntity(Id(), data_->m_OwnerId, data_->m_AttachPoint);
}

void AccessoryEffect::OnAttachTo(platform::EntityLogic& parentEntity,
                                 platform::Transform& parentTransform,
                                 const platform::UserData& userData) {
  Entity::OnAttachTo(parentEntity, parentTransform, userData);
  // Drops any local offset, so the effect takes over the attach point's placement.
  CachedTransform().ResetLocal();
}

void AccessoryEffect::OnUpdate(float elapsed, float realElapsed) {
  Entity::OnUpdate(elapsed, realElapsed);
  // With invalid data the effect has no keep time to run out and stays until hidden from
  // elsewhere.
  if (data_ != nullptr && life_.Advance(elapsed, data_->m_KeepTime)) HideSelf();
}

}  // namespace gobble
