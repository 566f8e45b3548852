#include "platform/engine/scene/Component.h"

#include "platform/engine/scene/GameObject.h"

namespace platform {

Component::~Component() {
  ObjectRegistry::Components().Remove(id_);
}

ObjectHandle Component::OwnerHandle() const {
  return owner_ != nullptr ? owner_->Handle() : ObjectHandle();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SyncLive();
}

void Component::SyncLive() {
  const bool live = enabled_ && !removed_ && owner_ != nullptr && owner_->ActiveInHierarchy() &&
                    !owner_->IsDestroyed();
  if (live == live_) return;
  // The flag changes before the hook, so a hook that changes the state again (disabling the
  // component from its own OnEnable, say) sees the new state and its nested hook pairs up.
  live_ = live;
  if (live) {
    OnEnable();
  } else {
    OnDisable();
  }
}

}  // namespace platform
