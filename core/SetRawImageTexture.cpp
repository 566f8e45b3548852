/*
 * Connects a camera to a raw image through one render texture, made the first time the component
 * is enabled. The size comes from the best rectangle known at that moment and is not followed
 * afterwards.
 */
#include "core/SetRawImageTexture.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/render/CameraComponent.h"
#include "platform/uikit/RawImage.h"
#include "platform/uikit/RectTransform.h"

#include <cmath>
#include <cstdlib>

namespace gobble {

namespace {

// Drops the fraction and the sign: -12.7 gives 12 and 0.4 gives 0. NaN and infinity are caught
// first, because converting them to int is undefined.
int WholePixels(float length) {
  if (!std::isfinite(length)) return 0;
  return std::abs(static_cast<int>(std::trunc(length)));
}

// The object's rectangle: from the last layout, else from its parent's last layout, else its
// size as written.
glm::vec2 RectSize(const platform::GameObject& object, const platform::RectTransform* rect) {
  if (rect == nullptr) return glm::vec2(0.0f);
  if (rect->WasLaidOut()) return rect->LastRect().Size();
  const platform::GameObject* parent = object.Parent();
  const auto* parentRect =
      parent != nullptr ? parent->GetComponent<platform::RectTransform>() : nullptr;
  // The object itself has no layout yet, so its size is worked out from the parent's rectangle.
  if (parentRect != nullptr && parentRect->WasLaidOut())
    return rect->Compute(parentRect->LastRect()).Size();
  return rect->sizeDelta;
}

}  // namespace

void SetRawImageTexture::OnEnable() {
  // Enabling again keeps the first texture, so image and camera go on sharing it.
  if (started_) return;
  started_ = true;
  platform::GameObject* object = Owner();
  const auto* rect = object->GetComponent<platform::RectTransform>();
  const glm::vec2 size = RectSize(*object, rect);
  // The texture keeps to 1..4096 pixels a side whatever the rectangle says.
  rt = platform::Texture::CreateRenderTarget(object->Name(), WholePixels(size.x),
                                             WholePixels(size.y));
  if (auto* image = object->GetComponent<platform::RawImage>()) {
    image->texture = rt;
  } else {
    // A missing image does not stop the camera below from getting its target.
    platform::Log::Warning("SetRawImageTexture on '{}' has no raw image to show the camera in.",
                           object->Name());
  }
  if (platform::CameraComponent* camera = cam.Get()) {
    camera->SetTargetTexture(rt);
  } else {
    platform::Log::Warning("SetRawImageTexture on '{}' has no camera to show.", object->Name());
  }
}

}  // namespace gobble
