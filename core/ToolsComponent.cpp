/*
 * Turns three floats, read either as Euler angles or as a direction to look along, into one stored
 * rotation and hands back a vector, angles or the quaternion. The rotation field is the source of
 * every result; the hidden scene object only mirrors it through SyncRotator, so the conversions
 * work before CreateTransforms has run. The conversions share that field, so a successful call
 * replaces what the last one left.
 */
#include "core/ToolsComponent.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/EulerAngles.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace gobble {

glm::vec3 ToolsComponent::GetAngleForward(float x, float y, float z) {
  rotation = platform::QuatFromEuler(glm::vec3(x, y, z));
  SyncRotator();
  return glm::normalize(rotation * glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::vec3 ToolsComponent::GetAngleUp(float x, float y, float z) {
  rotation = platform::QuatFromEuler(glm::vec3(x, y, z));
  SyncRotator();
  return glm::normalize(rotation * glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::vec3 ToolsComponent::GetEulerAngleThroughForward(float x, float y, float z) {
  LookAlong(glm::vec3(x, y, z));
  return platform::EulerFromQuat(rotation);
}

glm::quat ToolsComponent::GetQuaternionThroughForward(float x, float y, float z) {
  LookAlong(glm::vec3(x, y, z));
  return rotation;
}

void ToolsComponent::LookAlong(const glm::vec3& forward) {
  const float length = glm::length(forward);
  // The negated test also catches a NaN length, which compares false with everything; isfinite
  // catches an infinite one.
  if (!(length > 0.0f) || !std::isfinite(length)) {
    platform::Log::Warning("Look rotation viewing vector is zero.");
    return;
  }
  // Heading from the horizontal part, pitch from the height; no roll. Built from angles
  // rather than a look-at matrix so that a vector straight up or down (where the up axis
  // gives no heading) still yields a rotation: heading 0.
  const glm::vec3 d = forward / length;
  const float heading = glm::degrees(std::atan2(d.x, d.z));
  // The height is negated because a positive pitch tips the forward axis down: (1, 1, 0) gives
  // heading 90 and pitch -45.
  const float pitch = glm::degrees(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)));
  rotation = platform::QuatFromEuler(glm::vec3(pitch, heading, 0.0f));
  SyncRotator();
}

void ToolsComponent::CreateTransforms(platform::Scene& scene) {
  if (nullParent.Get() != nullptr) return;
  platform::GameObject* rotator = scene.CreateObject("ToolsRotateObj");
  rotator->SetActive(false);
  rotateObj = rotator->Handle();
  platform::GameObject* parent = scene.CreateObject("ToolsNullParent");
  parent->GetTransform().SetLocalPlacement(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                           glm::vec3(1.0f));
  nullParent = parent->Handle();
  // Carries over a rotation that was set before the object existed.
  SyncRotator();
}

void ToolsComponent::SyncRotator() {
  if (platform::GameObject* rotator = rotateObj.Get())
    rotator->GetTransform().SetLocalRotation(rotation);
}

}  // namespace gobble
