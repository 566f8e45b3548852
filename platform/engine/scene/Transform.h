#pragma once
// The placement of one GameObject: local position, rotation and scale relative to its parent,
// and the world placement derived from them.
//
// Axes: +X right, +Y up, +Z forward (see EulerAngles.h). World values are computed lazily and
// cached: changing a local value marks this transform and its descendants dirty, and the next
// read recomputes only what is dirty, each node once. Rotations are always kept normalised.
//
// Every Transform belongs to exactly one GameObject (GameObject::GetTransform) and lives as
// long as it; hierarchy changes go through GameObject::SetParent.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& Owner() const { return *owner_; }
  // The parent object's transform, or nullptr for a root.
  Transform* Parent() const;

  // Local placement.
  const glm::vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& position);
  const glm::quat& LocalRotation() const { return localRotation_; }
  // A zero (or non-finite) quaternion is taken as the identity.
  void SetLocalRotation(const glm::quat& rotation);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& scale);
  void SetLocalPlacement(const glm::vec3& position, const glm::quat& rotation,
                         const glm::vec3& scale);
  // Position zero, no rotation, scale one.
  void ResetLocal();

  // World placement.
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& worldPosition);
  const glm::quat& Rotation() const;
  void SetRotation(const glm::quat& worldRotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& worldPosition, const glm::quat& worldRotation);
  // The world scale along this transform's own axes: exact for chains of rotations and
  // scales that do not shear, an approximation (hence lossy) once a rotated child sits under
  // a non-uniformly scaled parent.
  glm::vec3 LossyScale() const;

  // Matrices (translation * rotation * scale).
  glm::mat4 LocalMatrix() const;
  const glm::mat4& LocalToWorldMatrix() const;
  const glm::mat4& WorldToLocalMatrix() const;

  // Unit axes in world space.
  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }

  // Turns the forward axis toward a world point, with up as close to worldUp as possible.
  // A target at this transform's own position changes nothing; a target straight along
  // worldUp picks another up axis so the result is still a proper rotation.
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // Moves by `delta`, given along this transform's axes (Self) or the world's (World).
  void Translate(const glm::vec3& delta, Space relativeTo = Space::Self);
  // Turns by Euler angles about this transform's axes (Self) or the world's (World).
  void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);

  // Local <-> world conversions: points take position, rotation and scale; directions only
  // rotation (length kept); vectors rotation and scale.
  glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
  glm::vec3 TransformDirection(const glm::vec3& localDirection) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;
  glm::vec3 TransformVector(const glm::vec3& localVector) const;
  glm::vec3 InverseTransformVector(const glm::vec3& worldVector) const;

 private:
  friend class GameObject;

  // Marks this transform and every descendant dirty.
  void MarkWorldDirty();
  void UpdateWorld() const;
  // Sets the local values so that the world placement becomes `world` (with rotation
  // `worldRotation`) under the current parent; used when reparenting keeps the world placement.
  void SetWorldPlacement(const glm::mat4& world, const glm::quat& worldRotation);

  GameObject* owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};

  // Cache. Invariant: a dirty transform has only dirty descendants, so marking can stop at
  // the first transform that is dirty already.
  mutable glm::mat4 world_{1.0f};
  mutable glm::mat4 worldInverse_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool worldDirty_ = true;
  mutable bool inverseDirty_ = true;
};

}  // namespace platform
