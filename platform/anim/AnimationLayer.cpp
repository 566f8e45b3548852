/*
 * Holds one playable state per controller state and steers their weights. Play and CrossFade first
 * settle the target's time, then set or fade the weights of the whole layer; Advance later moves
 * times and weights on. The states point at definitions inside the controller, so it must outlive
 * the layer.
 */
#include "platform/anim/AnimationLayer.h"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationLayer::AnimationLayer(const AnimatorController& controller, std::string name,
                               AvatarMask mask, float weight)
    : name_(std::move(name)), mask_(std::move(mask)), weight_(std::clamp(weight, 0.0f, 1.0f)) {
  states_.reserve(controller.States().size());
  for (size_t i = 0; i < controller.States().size(); ++i)
    states_.emplace_back(controller.States()[i], static_cast<int>(i));
}

void AnimationLayer::SetWeight(float weight) {
  if (std::isfinite(weight)) weight_ = std::clamp(weight, 0.0f, 1.0f);
}

// A state fading out still counts, with target 0, so it is returned when nothing else plays. On
// equal targets the lower index wins.
AnimationState* AnimationLayer::Current() {
  AnimationState* best = nullptr;
  for (AnimationState& state : states_) {
    if (!state.IsPlaying()) continue;
    if (best == nullptr || state.TargetWeight() > best->TargetWeight()) best = &state;
  }
  return best;
}

// The index must be below StateCount(). The time is settled before the weights change, because
// IsPlaying() would be true for the target afterwards.
AnimationState& AnimationLayer::Play(size_t index, std::optional<float> normalizedTime) {
  AnimationState& target = states_[index];
  if (normalizedTime) {
    target.SetNormalizedTime(*normalizedTime);
  } else if (!target.IsPlaying()) {
    target.SetTime(0.0f);
  }
  for (AnimationState& state : states_) state.SetWeightNow(&state == &target ? 1.0f : 0.0f);
  return target;
}

AnimationState& AnimationLayer::CrossFade(size_t index, float seconds, FadeMode mode) {
  AnimationState& target = states_[index];
  // Written as a negation so that NaN is caught too and switches at once.
  if (!(seconds > 0.0f) || !std::isfinite(seconds))
    return Play(index, mode == FadeMode::FromStart ? std::optional<float>(0.0f) : std::nullopt);
  if (mode == FadeMode::FromStart || !target.IsPlaying()) target.SetTime(0.0f);
  for (AnimationState& state : states_) {
    const float goal = &state == &target ? 1.0f : 0.0f;
    if (!state.IsPlaying() && goal == 0.0f) continue;
    // For a target at weight 0.5 and 0.2 seconds, FixedDuration gives 0.5 / 0.2 = 2.5 per second
    // and takes 0.2 s; the other modes give 5 per second and take 0.1 s.
    const float perSecond = mode == FadeMode::FixedDuration
                                ? std::abs(goal - state.Weight()) / seconds
                                : 1.0f / seconds;
    state.FadeTo(goal, perSecond);
  }
  return target;
}

void AnimationLayer::Stop() {
  for (AnimationState& state : states_) state.SetWeightNow(0.0f);
}

void AnimationLayer::Advance(float deltaSeconds) {
  for (AnimationState& state : states_) state.Advance(deltaSeconds);
}

}  // namespace platform
