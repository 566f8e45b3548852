/*
 * Drives objects below the owner from one 2D rig animation: the track time is mapped into the
 * animation's duration, the rig samples a pose there, and each bone's values go to its object's
 * local transform. SetAnimation, SetTrackTime and Update change the track and then go through
 * Evaluate, which binds bones to objects by path when needed. Handles, found flags and poses share
 * the rig's bone order, so SetRig drops the binding together with the track.
 */
#include "platform/anim/BoneAnimation2D.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

// The handles stay behind because they refer to the original's objects; the copy binds its own,
// and with started_ false it can play the start animation on its first enable.
BoneAnimation2D::BoneAnimation2D(const BoneAnimation2D& other)
    : Component(other),
      rigAsset_(other.rigAsset_),
      rig_(other.rig_),
      startAnimation_(other.startAnimation_),
      startLoop_(other.startLoop_),
      timeScale_(other.timeScale_),
      unscaledTime_(other.unscaledTime_) {}

// started_ is kept, so once the start animation has been used, a new rig poses nothing until
// SetAnimation is called. Clearing boneFound_ makes the next Bind report missing bones afresh.
void BoneAnimation2D::SetRig(std::shared_ptr<const BoneRig2D> rig) {
  rig_ = std::move(rig);
  current_ = -1;
  time_ = 0.0f;
  bound_ = false;
  boneObjects_.clear();
  boneFound_.clear();
}

std::string BoneAnimation2D::Describe() const {
  std::string where = Owner() != nullptr ? Owner()->Name() : std::string("(detached)");
  if (Owner() != nullptr) {
    for (GameObject* p = Owner()->Parent(); p != nullptr; p = p->Parent())
      where = p->Name() + "/" + where;
  }
  return where;
}

void BoneAnimation2D::OnEnable() {
  bound_ = false;
  // started_ is set only when a rig is present, so a rig supplied later still gets its start
  // animation at the next enable. An animation already chosen by code is not overridden.
  if (!started_ && !startAnimation_.empty() && rig_ != nullptr) {
    started_ = true;
    if (current_ < 0) SetAnimation(startAnimation_, startLoop_);
  }
}

std::vector<std::string> BoneAnimation2D::AnimationNames() const {
  std::vector<std::string> names;
  if (rig_ == nullptr) return names;
  for (const BoneAnimationClip2D& clip : rig_->Animations()) names.push_back(clip.name);
  return names;
}

bool BoneAnimation2D::SetAnimation(std::string_view name, bool loop) {
  if (rig_ == nullptr) return false;
  const int index = rig_->FindAnimation(name);
  if (index < 0) {
    Log::Warning("BoneAnimation2D on '{}': rig '{}' has no animation '{}'.", Describe(),
                 rig_->Name(), name);
    return false;
  }
  return SetAnimation(index, loop);
}

bool BoneAnimation2D::SetAnimation(int index, bool loop) {
  if (rig_ == nullptr) return false;
  if (index < 0 || static_cast<size_t>(index) >= rig_->Animations().size()) {
    Log::Warning("BoneAnimation2D on '{}': rig '{}' has no animation number {} (it has {}).",
                 Describe(), rig_->Name(), index, rig_->Animations().size());
    return false;
  }
  current_ = index;
  loop_ = loop;
  // Choosing the animation that is already playing restarts it too.
  time_ = 0.0f;
  Evaluate();
  return true;
}

float BoneAnimation2D::Duration() const {
  if (rig_ == nullptr || current_ < 0) return 0.0f;
  return rig_->Animations()[static_cast<size_t>(current_)].duration;
}

void BoneAnimation2D::SetTrackTime(float seconds) {
  if (!std::isfinite(seconds)) return;
  time_ = seconds;
  Evaluate();
}

void BoneAnimation2D::SetTimeScale(float scale) {
  if (std::isfinite(scale)) timeScale_ = scale;
}

void BoneAnimation2D::Update(float deltaSeconds) {
  if (rig_ == nullptr || current_ < 0) return;
  // A zero, negative or non-finite delta leaves the time alone, but the pose is still written. A
  // negative time scale runs the track backwards.
  if (std::isfinite(deltaSeconds) && deltaSeconds > 0.0f) time_ += deltaSeconds * timeScale_;
  Evaluate();
}

void BoneAnimation2D::Bind() {
  GameObject* owner = Owner();
  if (owner == nullptr || rig_ == nullptr) return;
  const std::vector<Bone2D>& bones = rig_->Bones();
  const bool first = boneFound_.size() != bones.size();
  boneObjects_.assign(bones.size(), ObjectHandle());
  // Starting with every bone marked found makes the first bind warn about each missing object.
  // Later binds warn only when a bone that had an object has lost it.
  if (first) boneFound_.assign(bones.size(), true);
  for (size_t i = 0; i < bones.size(); ++i) {
    GameObject* object = owner->Find(bones[i].path);
    if (object == nullptr && boneFound_[i]) {
      Log::Warning(
          "BoneAnimation2D on '{}' (rig '{}'): no object '{}' for bone '{}'; the bone "
          "is skipped.",
          Describe(), rig_->Name(), bones[i].path, bones[i].name);
    }
    boneFound_[i] = object != nullptr;
    if (object != nullptr) boneObjects_[i] = object->Handle();
  }
  bound_ = true;
}

void BoneAnimation2D::Evaluate() {
  if (rig_ == nullptr || current_ < 0 || Owner() == nullptr) return;
  if (!bound_) Bind();
  const float duration = Duration();
  float t = time_;
  // Also keeps a zero divisor away from fmod, which would give NaN.
  if (duration <= 0.0f) {
    t = 0.0f;
  } else if (loop_) {
    t = std::fmod(t, duration);
    // fmod keeps the sign of the time: with a duration of 2, 4.5 wraps to 0.5, while -0.5 stays
    // -0.5 and becomes 1.5 here.
    if (t < 0.0f) t += duration;
  } else {
    t = std::clamp(t, 0.0f, duration);
  }
  rig_->Pose(current_, t, pose_);
  for (size_t i = 0; i < pose_.size(); ++i) {
    GameObject* object = boneObjects_[i].Get();
    // A bone still missing after the rebind has its flag cleared, so it does not trigger another
    // search on every frame.
    if (object == nullptr && boneFound_[i]) {
      Bind();  // reissued since the last bind
      object = boneObjects_[i].Get();
    }
    if (object == nullptr) continue;
    Transform& transform = object->GetTransform();
    const BonePose2D& bone = pose_[i];
    // The rig has no depth, so the object's own z values are read first and passed back in the
    // combined placement call.
    const float z = transform.LocalPosition().z;
    const float zScale = transform.LocalScale().z;
    transform.SetLocalPlacement(
        glm::vec3(bone.position, z),
        glm::angleAxis(glm::radians(bone.rotation), glm::vec3(0.0f, 0.0f, 1.0f)),
        glm::vec3(bone.scale, zScale));
  }
}

}  // namespace platform
