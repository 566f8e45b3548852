#pragma once
// Rotation utilities over a scratch rotator: a rotation is set on it and read back as a
// direction, Euler angles or a quaternion. Angles are in degrees; axes are the scene's
// (+X right, +Y up, +Z forward) with the scene's Euler order (see EulerAngles.h). The rotator
// keeps the last rotation set on it; callers must not rely on its previous value.
//
// Its two scene transforms live in the persistent scene once CreateTransforms has run: the
// scratch rotator as a hidden object that takes every rotation set on it, and the neutral
// parent, an object at the origin with no rotation and unit scale, which the contest's camera
// point follows so that the camera stays centred between the two eaters.
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/framework/ServiceComponent.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {
class Scene;
}

namespace gobble {

class ToolsComponent : public platform::ServiceComponent {
 public:
  // Sets the rotator's Euler angles to (x, y, z) and returns its forward unit vector.
  glm::vec3 GetAngleForward(float x, float y, float z);
  // The same, returning its up unit vector.
  glm::vec3 GetAngleUp(float x, float y, float z);
  // Points the rotator's forward axis along (x, y, z), world up kept up (no roll), and
  // returns its Euler angles, each in [0, 360). A zero vector logs a Warning and keeps the
  // previous rotation.
  glm::vec3 GetEulerAngleThroughForward(float x, float y, float z);
  // The same, returning the rotation.
  glm::quat GetQuaternionThroughForward(float x, float y, float z);

  // Makes the two objects in `scene` (the persistent one); a second call keeps the first pair.
  void CreateTransforms(platform::Scene& scene);
  platform::ObjectHandle GetRotateObj() const { return rotateObj; }
  platform::ObjectHandle GetNullParent() const { return nullParent; }

 private:
  void LookAlong(const glm::vec3& forward);
  void SyncRotator();

  platform::ObjectHandle rotateObj;
  platform::ObjectHandle nullParent;

  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace gobble
