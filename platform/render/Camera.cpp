/*
 * Turns a camera's pose and lens into matrices, and maps points between world, viewport and
 * screen. Projection and picking share the same view and projection matrices, so a ray cast
 * through a projected point leads back to it. Nothing is cached: each call reads the current
 * fields.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Lens values a scene file could get wrong; clamped so matrices stay finite.
float SafeAspect(float aspect) {
  return std::isfinite(aspect) && aspect > 1e-4f ? aspect : 1.0f;
}

}  // namespace

glm::mat4 Camera::ViewMatrix() const {
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  // The mirror acts after the inverse: a point 5 units ahead of an unrotated camera gets eye z -5.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  aspect = SafeAspect(aspect);
  const float n = std::isfinite(nearClip) ? std::max(nearClip, 1e-4f) : 0.3f;
  // Far stays beyond near: near 0.3 with far 0.1 gives far 0.301.
  const float f = std::isfinite(farClip) ? std::max(farClip, n + 1e-3f) : 1000.0f;
  if (orthographic) {
    const float h =
        std::isfinite(orthographicSize) && orthographicSize > 1e-6f ? orthographicSize : 5.0f;
    return glm::ortho(-h * aspect, h * aspect, -h, h, n, f);
  }
  const float fov = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 0.01f, 179.0f) : 60.0f;
  return glm::perspective(glm::radians(fov), aspect, n, f);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
  const glm::vec4 clip = ProjectionMatrix(aspect) * ViewMatrix() * glm::vec4(world, 1.0f);
  const float z = glm::dot(world - position, Forward());
  // In perspective, w is zero for points level with the camera, so the centre is returned instead
  // of dividing. Behind it, z is negative and x, y come out mirrored.
  if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, z};
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& size) const {
  const float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
  const glm::vec3 v = WorldToViewportPoint(world, aspect);
  return {v.x * size.x, v.y * size.y, v.z};
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewportPoint, float aspect) const {
  const glm::mat4 inverse = glm::inverse(ProjectionMatrix(aspect) * ViewMatrix());
  const glm::vec2 ndc = viewportPoint * 2.0f - 1.0f;
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  // Unprojected perspective points have w other than 1, so divide before subtracting them.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  Ray ray;
  ray.origin = glm::vec3(nearPoint);
  const glm::vec3 d = glm::vec3(farPoint) - glm::vec3(nearPoint);
  const float len = glm::length(d);
  ray.direction = len > 0.0f ? d / len : Forward();
  return ray;
}

}  // namespace platform
