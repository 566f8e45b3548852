#pragma once
// One layer of an Animator: a copy of every state of the controller with its own time, speed
// and weight, a mask of the joints the layer drives and the layer's weight.
//
// Layers are applied in order, each over the ones before it: on the joints of its mask a
// layer moves the pose toward the blend of its own playing states by its weight times their
// summed weight (at most 1). Layer 0 (usually the whole body) starts from the rest pose, so a
// state fading in on it fades in from rest.
//
// Play puts one state at weight 1 at once and every other state of the layer at 0; CrossFade
// moves the named state toward 1 and every other toward 0 over the given seconds.
#include "platform/anim/AnimationState.h"
#include "platform/anim/AvatarMask.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class AnimationLayer {
 public:
  AnimationLayer(const AnimatorController& controller, std::string name, AvatarMask mask,
                 float weight);

  const std::string& Name() const { return name_; }
  const AvatarMask& Mask() const { return mask_; }
  void SetMask(AvatarMask mask) { mask_ = std::move(mask); }
  float Weight() const { return weight_; }
  // Clamped to 0..1.
  void SetWeight(float weight);

  size_t StateCount() const { return states_.size(); }
  AnimationState* StateAt(size_t index) {
    return index < states_.size() ? &states_[index] : nullptr;
  }
  const AnimationState* StateAt(size_t index) const {
    return index < states_.size() ? &states_[index] : nullptr;
  }
  // The playing state with the highest target weight (the one last played), or null.
  AnimationState* Current();

  // `normalizedTime`: where to start; nothing keeps the time of a state that is playing and
  // starts a stopped one from 0.
  AnimationState& Play(size_t index, std::optional<float> normalizedTime);
  AnimationState& CrossFade(size_t index, float seconds, FadeMode mode);
  // Every state of the layer to weight 0 at once.
  void Stop();
  void Advance(float deltaSeconds);

 private:
  std::string name_;
  AvatarMask mask_;
  float weight_;
  std::vector<AnimationState> states_;
};

}  // namespace platform
