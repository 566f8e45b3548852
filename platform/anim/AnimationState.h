#pragma once
// One state of one Animator layer while it plays: the state's clip, its own time, speed and
// weight, and the fade that moves the weight toward a target.
//
// Time counts seconds of the state (speed × elapsed), unwrapped: a looping state's
// normalised time runs past 1 (1.5 is half-way through the second loop), a state that does
// not loop holds its last pose once its time passes the clip's length. Speed 0 freezes the
// time so it can be set by hand (SetNormalizedTime) frame by frame.
//
// A state is playing while its weight or its target weight is above 0; only playing states
// advance. Owned by its AnimationLayer; a pointer to it is for use within the current call.
#include "platform/anim/AnimatorController.h"

#include <string>

namespace platform {

// How a cross-fade moves weights.
enum class FadeMode {
  // Every state fades at 1 / seconds per second: a fade from 0 to 1 takes the full time, one
  // that starts half-way takes half of it (the default).
  FixedSpeed,
  // Each state reaches its target in exactly the given time, wherever it starts.
  FixedDuration,
  // As FixedSpeed, and the target state restarts from time 0.
  FromStart,
};

class AnimationState {
 public:
  AnimationState(const AnimatorStateDef& def, int index)
      : def_(&def), index_(index), speed_(def.speed), loop_(def.Loops()) {}

  const std::string& Name() const { return def_->name; }
  // Index of the state in its controller.
  int Index() const { return index_; }
  // May be null (a clip that failed to load): the state then plays but poses nothing.
  const AnimationClip* Clip() const { return def_->clip.get(); }
  float Length() const { return def_->clip ? def_->clip->Length() : 0.0f; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  float Time() const { return time_; }
  void SetTime(float seconds);
  // Time / length; 0 for a clip of length 0.
  float NormalizedTime() const;
  void SetNormalizedTime(float normalizedTime);
  // The clip time that is sampled: wrapped when looping, else clamped to the clip.
  float SampleTime() const;

  float Speed() const { return speed_; }
  void SetSpeed(float speed);

  float Weight() const { return weight_; }
  float TargetWeight() const { return targetWeight_; }
  bool IsPlaying() const { return weight_ > 0.0f || targetWeight_ > 0.0f; }
  bool IsFading() const { return weight_ != targetWeight_; }

 private:
  friend class AnimationLayer;

  // Weight at once, no fade.
  void SetWeightNow(float weight);
  // Moves the weight toward `target` at `perSecond`.
  void FadeTo(float target, float perSecond);
  void Advance(float deltaSeconds);

  const AnimatorStateDef* def_;
  int index_;
  float speed_;
  bool loop_;
  float time_ = 0.0f;
  float weight_ = 0.0f;
  float targetWeight_ = 0.0f;
  float fadePerSecond_ = 0.0f;
};

}  // namespace platform
