#pragma once
// A fade factor that moves linearly towards a target over a given time and then holds.
// Time only moves it forward; it never overshoots its target.
#include <algorithm>
#include <cmath>

namespace platform {

class VolumeRamp {
 public:
  VolumeRamp() = default;
  explicit VolumeRamp(float value) : value_(value), target_(value) {}

  // From `from` to `to` over `seconds`; no time (or bad time) jumps straight to `to`.
  void Start(float from, float to, float seconds) {
    target_ = to;
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
      value_ = to;
      rate_ = 0.0f;
      return;
    }
    value_ = from;
    rate_ = std::fabs(to - from) / seconds;
  }

  void Advance(float seconds) {
    if (value_ == target_ || !(seconds > 0.0f)) return;
    const float step = rate_ * seconds;
    value_ = value_ < target_ ? std::min(target_, value_ + step) : std::max(target_, value_ - step);
  }

  float Value() const { return value_; }
  float Target() const { return target_; }
  bool Done() const { return value_ == target_; }

 private:
  float value_ = 1.0f;
  float target_ = 1.0f;
  float rate_ = 0.0f;
};

}  // namespace platform
