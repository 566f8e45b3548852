/*
 * Gives entity callbacks their default behaviour: show and hide switch the object's active state,
 * attach and detach change its parent, and the others do nothing. An override that leaves out the
 * base call loses that step.
 */
#include "platform/framework/EntityLogic.h"

namespace platform {

// A logic without an owner counts as hidden, and SetVisible ignores it.
bool EntityLogic::Visible() const {
  return Owner() != nullptr && Owner()->ActiveSelf();
}

void EntityLogic::SetVisible(bool visible) {
  if (Owner() != nullptr) Owner()->SetActive(visible);
}

void EntityLogic::OnInit(const UserData& userData) {
  (void)userData;
}

void EntityLogic::OnRecycle() {}

void EntityLogic::OnShow(const UserData& userData) {
  (void)userData;
  SetVisible(true);
}

void EntityLogic::OnHide(bool isShutdown, const UserData& userData) {
  (void)isShutdown;
  (void)userData;
  SetVisible(false);
}

void EntityLogic::OnAttached(EntityLogic& childEntity, Transform& parentTransform,
                             const UserData& userData) {
  (void)childEntity;
  (void)parentTransform;
  (void)userData;
}

void EntityLogic::OnDetached(EntityLogic& childEntity, const UserData& userData) {
  (void)childEntity;
  (void)userData;
}

// The move happens on the child's side only; the parent's OnAttached does nothing by default, so
// overriding that one cannot stop the reparenting.
void EntityLogic::OnAttachTo(EntityLogic& parentEntity, Transform& parentTransform,
                             const UserData& userData) {
  (void)parentEntity;
  (void)userData;
  if (Owner() != nullptr) Owner()->SetParent(&parentTransform.Owner(), true);
}

void EntityLogic::OnDetachFrom(EntityLogic& parentEntity, const UserData& userData) {
  (void)parentEntity;
  (void)userData;
  if (Owner() == nullptr) return;
  // Back under the group; if the group's object is gone, a root of the scene it is in.
  Owner()->SetParent(groupRoot_.Get(), true);
}

void EntityLogic::OnUpdate(float elapsed, float realElapsed) {
  (void)elapsed;
  (void)realElapsed;
}

}  // namespace platform
