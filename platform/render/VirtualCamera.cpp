/*
 * Works out where a virtual camera wants to be and what lens it wants, and blends two such states.
 * State() starts from the owner's transform, lets the body mode replace the position, then lets
 * the aim mode replace the rotation. That order matters: the aim looks from the framed position,
 * while the framing uses the object's own rotation. Nothing is cached, so each call reads the
 * targets afresh.
 */
#include "platform/render/VirtualCamera.h"

#include "platform/engine/scene/GameObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace platform {
namespace {

// One counter shared by all virtual cameras, so serials can be compared between them. It is a
// plain static without locking, so cameras must be enabled from one thread at a time.
uint64_t NextLiveSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// The rotation whose +Z points along `forward` with +Y as close to world up as possible.
bool LookRotation(const glm::vec3& forward, glm::quat& out) {
  const float len = glm::length(forward);
  // Written as a negated comparison so that a NaN length fails too; out is then left untouched.
  if (!(len > 1e-6f) || !std::isfinite(len)) return false;
  const glm::vec3 f = forward / len;
  glm::vec3 up(0.0f, 1.0f, 0.0f);
  // Looking almost straight up or down, the cross product with world up would shrink towards zero.
  // The substitute keeps right at +X in both cases: f = (0, 1, 0) with up = (0, 0, -1) gives (1,
  // 0, 0).
  if (std::abs(glm::dot(f, up)) > 0.9999f) up = glm::vec3(0.0f, 0.0f, f.y > 0.0f ? -1.0f : 1.0f);
  // Left-handed axes: right = up x forward.
  const glm::vec3 right = glm::normalize(glm::cross(up, f));
  const glm::vec3 trueUp = glm::cross(f, right);
  out = glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
  return true;
}

}  // namespace

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  CameraState s;
  s.position = a.position + (b.position - a.position) * t;
  s.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
  // Qualified because the member function Lerp hides the free one inside this scope.
  s.fieldOfView = platform::Lerp(a.fieldOfView, b.fieldOfView, t);
  s.orthographicSize = platform::Lerp(a.orthographicSize, b.orthographicSize, t);
  s.nearClip = platform::Lerp(a.nearClip, b.nearClip, t);
  s.farClip = platform::Lerp(a.farClip, b.farClip, t);
  return s;
}

// Leaves out liveSerial_, so a copy starts at 0 and gets its own serial when it is enabled. A new
// public field must be added to this list, or copies will silently take its default.
VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : Component(other),
      follow(other.follow),
      lookAt(other.lookAt),
      priority(other.priority),
      cameraDistance(other.cameraDistance),
      followOffset(other.followOffset),
      lookAtOffset(other.lookAtOffset),
      body(other.body),
      aim(other.aim),
      fieldOfView(other.fieldOfView),
      orthographicSize(other.orthographicSize),
      nearClip(other.nearClip),
      farClip(other.farClip) {}

void VirtualCamera::OnEnable() {
  liveSerial_ = NextLiveSerial();
}

CameraState VirtualCamera::State() const {
  CameraState s;
  s.fieldOfView = fieldOfView;
  s.orthographicSize = orthographicSize;
  s.nearClip = nearClip;
  s.farClip = farClip;
  const GameObject* self = Owner();
  if (self == nullptr) return s;
  const Transform& t = self->GetTransform();
  s.rotation = t.Rotation();
  s.position = t.Position();
  if (body == VirtualCameraBody::Framing) {
    if (const GameObject* target = follow.Get()) {
      const glm::vec3 forward = s.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
      // With no rotation, a target at the origin, no offset and a distance of 10, the camera lands
      // at (0, 0, -10), looking along +Z.
      s.position = target->GetTransform().Position() + followOffset - forward * cameraDistance;
    }
  }
  if (aim == VirtualCameraAim::LookAt) {
    if (const GameObject* target = lookAt.Get()) {
      glm::quat look;
      // If the target point coincides with the camera, LookRotation fails and the object's
      // rotation stays.
      if (LookRotation(target->GetTransform().Position() + lookAtOffset - s.position, look))
        s.rotation = look;
    }
  }
  return s;
}

}  // namespace platform
