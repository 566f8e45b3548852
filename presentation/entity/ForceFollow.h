#pragma once
// Keeps its object trailing another transform: each step the target position is the followed
// object's position plus `followOffset` (given in the followed object's local axes), and the
// object moves toward it by `followLerp` (clamped to 0 .. 1); its rotation turns from the
// current one toward the followed rotation times `rotateOffset` by the same amount.
//
// It steps at the fixed physics rate (FixedStepBehaviour), so the trailing looks the same
// whatever the frame rate. Without a live followed object it does nothing.
//
// Object-tree JSON: {"type": "ForceFollow", "followTrans": "#target", "followLerp": 0.2,
// "followOffset": [0, 1, -2], "rotateOffset": [0, 180, 0]}.
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/render/FixedStepBehaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string_view>

namespace gobble {

class ForceFollow : public platform::FixedStepBehaviour {
 public:
  static constexpr std::string_view kTypeName = "ForceFollow";
  std::string_view TypeName() const override { return kTypeName; }

  void Init(platform::ObjectHandle follow, float lerp, const glm::vec3& offset,
            const glm::vec3& rotateOffsetDegrees);
  void Init(float lerp) { followLerp = lerp; }

  // One trailing step (also what FixedStep does).
  void Follow();
  void FixedStep(float fixedDelta) override;

  platform::ObjectHandle followTrans;
  float followLerp = 1.0f;
  glm::vec3 followOffset{0.0f};
  glm::quat rotateOffset{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace gobble
