/*
 * Stores a placement as local values and derives the world side on demand. Setters write local
 * fields and flag the subtree through MarkWorldDirty; world reads go through UpdateWorld, which
 * first brings the ancestors up to date. World setters convert their input into the parent's space
 * and end in a local setter, so no world value is ever set directly. The inverse matrix has its
 * own flag because few reads need it.
 */
#include "platform/engine/scene/Transform.h"

#include "platform/engine/scene/EulerAngles.h"
#include "platform/engine/scene/GameObject.h"

#include <cmath>

namespace platform {
namespace {

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Scales q to unit length: (2, 0, 0, 0) has squared length 4 and is multiplied by 0.5. The limit
// applies to the squared length, so it stands for a length of 1e-6. NaN needs the separate
// isfinite test, since it compares false with the limit.
glm::quat Normalized(const glm::quat& q) {
  const float lengthSquared = glm::dot(q, q);
  if (!std::isfinite(lengthSquared) || lengthSquared < 1e-12f) return kIdentity;
  return q * (1.0f / std::sqrt(lengthSquared));
}

// Scaling the rotation's columns equals multiplying by a scale matrix on the right, so scale acts
// first, along the object's own axes. The position goes in last and stays unscaled.
glm::mat4 Compose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
  glm::mat4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(position, 1.0f);
  return m;
}

bool IsFinite(const glm::mat4& m) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (!std::isfinite(m[c][r])) return false;
  return true;
}

}  // namespace

Transform* Transform::Parent() const {
  GameObject* parent = owner_->Parent();
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
  localPosition_ = position;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  localRotation_ = Normalized(rotation);
  MarkWorldDirty();
}

// No angles are stored. They are worked out from the quaternion on each call and need not equal
// the numbers last set.
glm::vec3 Transform::LocalEulerAngles() const {
  return EulerFromQuat(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(QuatFromEuler(degrees));
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  localScale_ = scale;
  MarkWorldDirty();
}

void Transform::SetLocalPlacement(const glm::vec3& position, const glm::quat& rotation,
                                  const glm::vec3& scale) {
  localPosition_ = position;
  localRotation_ = Normalized(rotation);
  localScale_ = scale;
  MarkWorldDirty();
}

void Transform::ResetLocal() {
  SetLocalPlacement(glm::vec3(0.0f), kIdentity, glm::vec3(1.0f));
}

glm::vec3 Transform::Position() const {
  return glm::vec3(LocalToWorldMatrix()[3]);
}

// Under an unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) is stored as
// local (2, 0, 0).
void Transform::SetPosition(const glm::vec3& worldPosition) {
  const Transform* parent = Parent();
  SetLocalPosition(parent != nullptr
                       ? glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(worldPosition, 1.0f))
                       : worldPosition);
}

const glm::quat& Transform::Rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(const glm::quat& worldRotation) {
  const Transform* parent = Parent();
  // Undoes the parent's rotation: under a parent turned 90 degrees about Y, a world turn of 120
  // about Y is stored as 30. The input is normalised before the product so that a zero quaternion
  // means no rotation in the world, not the parent's rotation.
  SetLocalRotation(parent != nullptr ? glm::inverse(parent->Rotation()) * Normalized(worldRotation)
                                     : worldRotation);
}

glm::vec3 Transform::EulerAngles() const {
  return EulerFromQuat(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(QuatFromEuler(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& worldPosition,
                                       const glm::quat& worldRotation) {
  // The order is free, because neither conversion reads this object's own rotation or position,
  // only the parent's.
  SetRotation(worldRotation);
  SetPosition(worldPosition);
}

glm::vec3 Transform::LossyScale() const {
  // The world matrix seen along the object's own rotated axes: its diagonal is the scale
  // each axis ends up with; what is left off the diagonal is shear that a scale cannot hold.
  const glm::mat3 alongAxes =
      glm::transpose(glm::mat3_cast(Rotation())) * glm::mat3(LocalToWorldMatrix());
  // A parent scaled by 2 with a child scaled (1, 3, 1), both unrotated, gives (2, 6, 2).
  return {alongAxes[0][0], alongAxes[1][1], alongAxes[2][2]};
}

glm::mat4 Transform::LocalMatrix() const {
  return Compose(localPosition_, localRotation_, localScale_);
}

// Returns a reference into the cache; copy the matrix if it must survive a later change of
// placement.
const glm::mat4& Transform::LocalToWorldMatrix() const {
  UpdateWorld();
  return world_;
}

const glm::mat4& Transform::WorldToLocalMatrix() const {
  UpdateWorld();
  if (inverseDirty_) {
    worldInverse_ = glm::inverse(world_);
    if (!IsFinite(worldInverse_)) {
      // A zero scale somewhere up the chain (a pop-in scaling from 0, say) has no inverse.
      // Map back through position and rotation only, so callers such as SetPosition store
      // finite values instead of NaN that would stick for good.
      worldInverse_ = glm::inverse(Compose(glm::vec3(world_[3]), worldRotation_, glm::vec3(1)));
    }
    inverseDirty_ = false;
  }
  return worldInverse_;
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 toTarget = worldTarget - Position();
  const float distance = glm::length(toTarget);
  // Written as a negated comparison so that a NaN distance also returns here.
  if (!(distance > 1e-6f)) return;
  const glm::vec3 forward = toTarget / distance;
  glm::vec3 right = glm::cross(worldUp, forward);
  if (glm::length(right) < 1e-6f) {
    // Looking straight along worldUp: keep the current right axis as far as it goes.
    right = Right() - glm::dot(Right(), forward) * forward;
    // Reached when the current right axis is itself parallel to forward. Forward can not be
    // parallel to both Z and X, so one of these two crosses has a usable length.
    if (glm::length(right) < 1e-6f) right = glm::cross(glm::vec3(0, 0, 1), forward);
    if (glm::length(right) < 1e-6f) right = glm::cross(glm::vec3(1, 0, 0), forward);
  }
  right = glm::normalize(right);
  // Recomputed instead of using worldUp, which need not be perpendicular to forward. The three
  // axes are then orthonormal, as quat_cast needs.
  const glm::vec3 up = glm::cross(forward, right);
  SetRotation(glm::quat_cast(glm::mat3(right, up, forward)));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) {
  LookAt(target.Position(), worldUp);
}

// A Self step uses rotation but not scale, so (0, 0, 1) moves an object scaled by 3 one world
// unit, not three.
void Transform::Translate(const glm::vec3& delta, Space relativeTo) {
  SetPosition(Position() + (relativeTo == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
  const glm::quat turn = QuatFromEuler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // On the right, the turn acts before the existing rotation and so about the object's own axes;
    // on the left, as in the World case, it acts afterwards about the world's.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * Rotation());
  }
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& localDirection) const {
  return Rotation() * localDirection;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& worldDirection) const {
  return glm::inverse(Rotation()) * worldDirection;
}

glm::vec3 Transform::TransformVector(const glm::vec3& localVector) const {
  // Cutting the matrix to 3x3 drops the translation, so a vector does not shift with the object's
  // position.
  return glm::mat3(LocalToWorldMatrix()) * localVector;
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& worldVector) const {
  return glm::mat3(WorldToLocalMatrix()) * worldVector;
}

void Transform::MarkWorldDirty() {
  // Several changes in a row without a read between them walk the subtree only once.
  if (worldDirty_) return;
  worldDirty_ = true;
  inverseDirty_ = true;
  for (size_t i = 0; i < owner_->ChildCount(); ++i)
    owner_->ChildAt(i)->GetTransform().MarkWorldDirty();
}

// Reading the parent recurses up to the first clean ancestor and cleans the chain from there down.
// A transform therefore never becomes clean under a dirty parent, which the early return in
// MarkWorldDirty depends on. Though const, it writes the caches of this object and its ancestors.
void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  if (const Transform* parent = Parent()) {
    world_ = parent->LocalToWorldMatrix() * LocalMatrix();
    // Rotation is carried beside the matrix because it can not be read back from a matrix holding
    // scale or shear. Normalising at each level keeps rounding errors from growing down a deep
    // chain.
    worldRotation_ = Normalized(parent->Rotation() * localRotation_);
  } else {
    world_ = LocalMatrix();
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
  inverseDirty_ = true;
}

void Transform::SetWorldPlacement(const glm::mat4& world, const glm::quat& worldRotation) {
  const Transform* parent = Parent();
  // Only the position, and the scale of an axis that can not be solved below, are taken from this
  // matrix.
  const glm::mat4 local = parent != nullptr ? parent->WorldToLocalMatrix() * world : world;
  const glm::quat rotation = parent != nullptr
                                 ? Normalized(glm::inverse(parent->Rotation()) * worldRotation)
                                 : worldRotation;
  // The local scale that gives back the same lossy scale: with the parent's matrix P and the
  // new local rotation Rl, the lossy scale along axis j is (Rw^T * P * Rl)[j][j] * scale[j].
  // Under a non-uniformly scaled parent the old world matrix may hold a shear no local
  // placement can reproduce; position, rotation and lossy scale are still kept exactly.
  const glm::mat3 worldAxes = glm::transpose(glm::mat3_cast(worldRotation));
  const glm::mat3 wanted = worldAxes * glm::mat3(world);
  const glm::mat3 parentSeen =
      worldAxes * (parent != nullptr ? glm::mat3(parent->LocalToWorldMatrix()) : glm::mat3(1)) *
      glm::mat3_cast(rotation);
  const glm::mat3 alongAxes = glm::transpose(glm::mat3_cast(rotation)) * glm::mat3(local);
  glm::vec3 scale;
  // For example, a wanted world scale of 6 under a parent that contributes 2 gives a local scale
  // of 6 / 2 = 3. Where the parent's share is almost zero the division would blow up, so the scale
  // seen in the local matrix is used.
  for (int j = 0; j < 3; ++j) {
    scale[j] =
        std::abs(parentSeen[j][j]) > 1e-6f ? wanted[j][j] / parentSeen[j][j] : alongAxes[j][j];
  }
  SetLocalPlacement(glm::vec3(local[3]), rotation, scale);
}

}  // namespace platform
