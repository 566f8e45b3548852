/*
 * Keeps the time, speed and weight of one state and steps them in Advance. Setters for time and
 * speed ignore values that are not finite, so one bad input can not stick in the sums. The time is
 * stored unwrapped and mapped into the clip when SampleTime is asked for.
 */
#include "platform/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace platform {

void AnimationState::SetTime(float seconds) {
  if (std::isfinite(seconds)) time_ = seconds;
}

float AnimationState::NormalizedTime() const {
  const float length = Length();
  return length > 0.0f ? time_ / length : 0.0f;
}

void AnimationState::SetNormalizedTime(float normalizedTime) {
  if (std::isfinite(normalizedTime)) time_ = normalizedTime * Length();
}

float AnimationState::SampleTime() const {
  return def_->clip ? def_->clip->LocalTime(time_, loop_) : 0.0f;
}

void AnimationState::SetSpeed(float speed) {
  if (std::isfinite(speed)) speed_ = speed;
}

void AnimationState::SetWeightNow(float weight) {
  weight_ = targetWeight_ = std::clamp(weight, 0.0f, 1.0f);
  fadePerSecond_ = 0.0f;
}

void AnimationState::FadeTo(float target, float perSecond) {
  targetWeight_ = std::clamp(target, 0.0f, 1.0f);
  // A rate of 0, as for a state already at its goal, would not finish a fade, so the weight jumps
  // to the target.
  if (!(perSecond > 0.0f) || !std::isfinite(perSecond)) {
    SetWeightNow(targetWeight_);
    return;
  }
  fadePerSecond_ = perSecond;
}

void AnimationState::Advance(float deltaSeconds) {
  if (!IsPlaying() || !(deltaSeconds > 0.0f)) return;
  time_ += deltaSeconds * speed_;
  if (weight_ != targetWeight_) {
    const float step = fadePerSecond_ * deltaSeconds;
    // min and max stop the step at the target: 0.9 with a step of 0.5 toward 1 gives 1, not 1.4.
    // Landing exactly on it ends IsFading, and at 0 also IsPlaying.
    weight_ = weight_ < targetWeight_ ? std::min(weight_ + step, targetWeight_)
                                      : std::max(weight_ - step, targetWeight_);
  }
}

}  // namespace platform
