#pragma once
// What a camera is: where it stands and looks, its lens (perspective field of view or
// orthographic size, clip planes), which layers it sees, how it clears, and where it draws
// (the screen or a render-target texture, within a normalised viewport rectangle).
//
// Axes are the scene's: +X right, +Y up, +Z forward; an unrotated camera looks along +Z.
// Viewport points are (0, 0) at the bottom-left of the camera's rectangle and (1, 1) at its
// top-right, with z the distance in front of the camera along its forward axis.
#include "platform/render/Texture.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>

namespace platform {

enum class CameraClearFlags : uint8_t {
  Skybox,      // the scene's sky (a solid background colour when the scene has none)
  SolidColor,  // the background colour
  Depth,       // keep the colours, clear depth only
  Nothing,
};

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

struct Camera {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the view height, world units
  float nearClip = 0.3f;
  float farClip = 1000.0f;

  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: the camera sees layer n
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  // x, y, width, height as fractions of the target.
  glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
  // Cameras of a frame draw in increasing depth.
  float depth = 0.0f;
  // Null: the screen.
  std::shared_ptr<Texture> targetTexture;

  bool Sees(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask & (uint32_t{1} << layer)) != 0;
  }

  glm::vec3 Forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
  glm::vec3 Up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
  glm::vec3 Right() const { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }

  // World to GL eye space (GL looks down -Z, so the forward axis is flipped here).
  glm::mat4 ViewMatrix() const;
  // Eye to clip space for a viewport of this width / height ratio.
  glm::mat4 ProjectionMatrix(float aspect) const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;
  // Screen pixels of a viewport of `size` pixels, (0, 0) bottom-left; z as above.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& size) const;
  // The ray from the near plane through a viewport point.
  Ray ViewportPointToRay(const glm::vec2& viewportPoint, float aspect) const;
};

}  // namespace platform
