/*
 * Resolves the followed handle afresh on a step and blends the owner's position and rotation
 * toward it, skipping the step when the handle or the owner is missing.
 */
#include "presentation/entity/ForceFollow.h"

#include "platform/engine/scene/EulerAngles.h"
#include "platform/engine/scene/GameObject.h"

#include <algorithm>

namespace gobble {

void ForceFollow::Init(platform::ObjectHandle follow, float lerp, const glm::vec3& offset,
                       const glm::vec3& rotateOffsetDegrees) {
  followTrans = follow;
  followLerp = lerp;
  followOffset = offset;
  rotateOffset = platform::QuatFromEuler(rotateOffsetDegrees);
}

void ForceFollow::FixedStep(float fixedDelta) {
  (void)fixedDelta;
  Follow();
}

void ForceFollow::Follow() {
  platform::GameObject* target = followTrans.Get();
  if (target == nullptr || Owner() == nullptr) return;
  const platform::Transform& followed = target->GetTransform();
  platform::Transform& cached = Owner()->GetTransform();
  const float t = std::clamp(followLerp, 0.0f, 1.0f);
  // The offset turns with the followed object but does not stretch with its scale.
  const glm::vec3 wanted = followed.Position() + followed.TransformDirection(followOffset);
  // Covers a share of the remaining gap, so the approach slows down: with t 0.2 and a target at
  // 10, position 0 becomes 2, then 3.6.
  cached.SetPosition(glm::mix(cached.Position(), wanted, t));
  cached.SetRotation(glm::slerp(cached.Rotation(), followed.Rotation() * rotateOffset, t));
}

}  // namespace gobble
