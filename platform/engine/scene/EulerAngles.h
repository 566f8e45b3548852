#pragma once
// Rotations written as Euler angles in degrees, the way scene files and game code give them.
//
// Axes of the scene: +X right, +Y up, +Z forward. A rotation (x, y, z) turns first about Z,
// then about X, then about Y (q = qY * qX * qZ), so y is the heading, x the pitch and z the
// roll. EulerFromQuat returns each angle in [0, 360); feeding its result back into
// QuatFromEuler gives the same rotation.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);

}  // namespace platform
