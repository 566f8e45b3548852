#pragma once
// Plays the animations of a 2D rig (BoneRig2D) on the child objects of its object: each bone
// drives the object at its path below this one ("root/arm" for bone "arm" under bone "root"),
// setting the local x/y position, the rotation about +Z and the x/y scale (z is left as it
// is). A bone without an object is skipped after one Warning naming it.
//
// One track: one animation at a time, started by SetAnimation (by name or by its index in the
// rig's list), looping or not, from time 0. Update advances the track by delta × TimeScale and
// poses the bones; SetTrackTime jumps to a time and poses at once (a loading bar can drive an
// animation this way with TimeScale 0). A looping track wraps its time, one that does not loop
// holds its last pose at the end (and its first before 0).
//
// Idle: without a rig (none named, or it failed to load, logged with the asset's name) or
// before an animation is set, nothing is posed; SetAnimation returns false.
//
// Object-tree JSON: {"type": "BoneAnimation2D", "rig": "Animations/Hand.rig2d.json",
// "animation": "tap", "loop": true, "timeScale": 1, "unscaledTime": false}; "animation" (an
// optional start) is set the first time the component goes live.
#include "platform/anim/BoneRig2D.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectHandle.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class BoneAnimation2D : public Component {
 public:
  static constexpr std::string_view kTypeName = "BoneAnimation2D";

  BoneAnimation2D() = default;
  // Copies the set-up (rig, start animation, loop, time scale, time mode), not the track.
  BoneAnimation2D(const BoneAnimation2D& other);
  std::string_view TypeName() const override { return kTypeName; }

  void SetRig(std::shared_ptr<const BoneRig2D> rig);
  const BoneRig2D* Rig() const { return rig_.get(); }
  const std::string& RigAsset() const { return rigAsset_; }
  void SetRigAsset(std::string name) { rigAsset_ = std::move(name); }
  void SetStartAnimation(std::string name, bool loop) {
    startAnimation_ = std::move(name);
    startLoop_ = loop;
  }

  // The rig's animations in file order; empty when idle.
  std::vector<std::string> AnimationNames() const;
  bool SetAnimation(std::string_view name, bool loop);
  bool SetAnimation(int index, bool loop);
  // -1 before an animation is set.
  int CurrentAnimation() const { return current_; }
  bool Loop() const { return loop_; }
  // The current animation's length in seconds (0 when none).
  float Duration() const;

  float TrackTime() const { return time_; }
  void SetTrackTime(float seconds);
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  bool UnscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

  void Update(float deltaSeconds);
  void Evaluate();

 protected:
  void OnEnable() override;

 private:
  void Bind();
  std::string Describe() const;

  std::string rigAsset_;
  std::shared_ptr<const BoneRig2D> rig_;
  std::string startAnimation_;
  bool startLoop_ = true;
  float timeScale_ = 1.0f;
  bool unscaledTime_ = false;

  int current_ = -1;
  bool loop_ = true;
  float time_ = 0.0f;
  bool started_ = false;
  bool bound_ = false;
  std::vector<ObjectHandle> boneObjects_;
  std::vector<bool> boneFound_;
  std::vector<BonePose2D> pose_;
};

}  // namespace platform
