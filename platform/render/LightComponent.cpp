/*
 * Builds a fresh DirectionalLight from the component's fields on each call; without an owner, the
 * struct's default direction stands.
 */
#include "platform/render/LightComponent.h"

#include "platform/engine/scene/GameObject.h"

namespace platform {

DirectionalLight LightComponent::Light() const {
  DirectionalLight light;
  light.enabled = true;
  light.color = color_;
  light.intensity = intensity_;
  if (const GameObject* owner = Owner()) light.direction = owner->GetTransform().Forward();
  return light;
}

}  // namespace platform
