/*
 * Places the stored lens at the owner's transform, and makes the render texture it draws into on
 * enabling.
 */
#include "platform/render/CameraComponent.h"

#include "platform/engine/scene/GameObject.h"

namespace platform {

Camera CameraComponent::ViewCamera() const {
  Camera camera = lens_;
  if (const GameObject* owner = Owner()) {
    camera.position = owner->GetTransform().Position();
    camera.rotation = owner->GetTransform().Rotation();
  }
  return camera;
}

void CameraComponent::OnEnable() {
  // An existing texture is kept, so enabling again makes no second one.
  if (lens_.targetTexture == nullptr && targetSize_.x > 0 && targetSize_.y > 0) {
    lens_.targetTexture = Texture::CreateRenderTarget(
        (Owner() != nullptr ? Owner()->Name() : std::string("Camera")) + " target", targetSize_.x,
        targetSize_.y);
  }
}

}  // namespace platform
