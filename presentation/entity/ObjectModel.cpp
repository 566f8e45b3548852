/*
 * Attaches a model to its owner on show, then clears its local placement in the attach callback so
 * that it sits on the attach point.
 */
#include "presentation/entity/ObjectModel.h"

#include "platform/engine/Log.h"
#include "platform/framework/EntityManager.h"

namespace gobble {

void ObjectModel::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  data_ = EntityDataAs<ObjectModelData>(userData);
  // Data of another type leaves data_ null, so nothing is attached and GetMark() and OwnerId()
  // answer 0.
  if (data_ == nullptr) {
    platform::Log::Error("ObjectModel data is invalid.");
    return;
  }
  platform::EntityManager* manager = Manager();
  if (manager == nullptr) return;
  if (platform::GameObject* point = data_->attachPoint.Get()) {
    manager->AttachEntity(Id(), data_->ownerId, point->GetTransform());
  } else {
    manager->AttachEntity(Id(), data_->ownerId);
  }
}

void ObjectModel::OnAttachTo(platform::EntityLogic& parentEntity,
                             platform::Transform& parentTransform,
                             const platform::UserData& userData) {
  Entity::OnAttachTo(parentEntity, parentTransform, userData);
  CachedTransform().ResetLocal();
}

}  // namespace gobble
