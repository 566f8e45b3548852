#pragma once
// A camera in the scene: the lens, layers, clearing and target of a Camera, placed at its
// object's world position and rotation (an unrotated object looks along +Z).
//
// Scene file fields:
//   {"type": "Camera", "fov": 60, "near": 0.3, "far": 1000, "orthographic": false,
//    "orthographicSize": 5, "depth": 0, "cullingMask": ["Default", "UI3D"] (or a number, -1
//    for every layer), "clear": "Skybox" | "SolidColor" | "Depth" | "Nothing",
//    "background": [r, g, b, a], "viewport": [x, y, w, h],
//    "targetTexture": [width, height]}   // draw into a render texture of that size
//
// A camera with a target size makes its own render texture when it first goes live (each
// instance its own); SetTargetTexture replaces it. Every live camera of the loaded scenes is
// drawn by the WorldRenderer, in increasing depth.
#include "platform/engine/scene/Component.h"
#include "platform/render/Camera.h"

#include <glm/vec2.hpp>

namespace platform {

class CameraComponent : public Component {
 public:
  static constexpr std::string_view kTypeName = "Camera";
  std::string_view TypeName() const override { return kTypeName; }

  // Lens, layers, clearing and target; position and rotation here are ignored (the object's
  // transform places the camera).
  Camera& Lens() { return lens_; }
  const Camera& Lens() const { return lens_; }

  uint32_t CullingMask() const { return lens_.cullingMask; }
  void SetCullingMask(uint32_t mask) { lens_.cullingMask = mask; }
  float FieldOfView() const { return lens_.fieldOfView; }
  void SetFieldOfView(float degrees) { lens_.fieldOfView = degrees; }
  CameraClearFlags ClearFlags() const { return lens_.clearFlags; }
  void SetClearFlags(CameraClearFlags flags) { lens_.clearFlags = flags; }
  const glm::vec4& BackgroundColor() const { return lens_.backgroundColor; }
  void SetBackgroundColor(const glm::vec4& color) { lens_.backgroundColor = color; }
  float Depth() const { return lens_.depth; }

  const std::shared_ptr<Texture>& TargetTexture() const { return lens_.targetTexture; }
  void SetTargetTexture(std::shared_ptr<Texture> texture) {
    lens_.targetTexture = std::move(texture);
  }
  // The render texture size a scene file asked for ((0, 0): the screen).
  const glm::ivec2& TargetSize() const { return targetSize_; }
  void SetTargetSize(const glm::ivec2& size) { targetSize_ = size; }

  // The camera as drawn now: the lens at the object's world placement.
  Camera ViewCamera() const;

 protected:
  void OnEnable() override;

 private:
  Camera lens_;
  glm::ivec2 targetSize_{0, 0};
};

}  // namespace platform
