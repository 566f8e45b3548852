#pragma once
// Frame time as the game sees it: the scaled clock (game time, which stands still while the
// time scale is 0, as it is during a full-screen ad) and the unscaled real clock, the frame
// count and the fixed step. The frame loop advances it once per frame; everyone else reads it.
#include <cstdint>

namespace platform {

class Time {
 public:
  // Fixed steps (physics-rate work) run at 50 per second.
  static constexpr double kFixedDeltaTime = 0.02;

  // Starts a new frame that lasted `unscaledDelta` real seconds. A negative or non-finite
  // delta (a clock set back, a broken host) is logged and counts as 0.
  void BeginFrame(double unscaledDelta);

  // Seconds of game time this frame (unscaled delta × time scale).
  float DeltaTime() const { return static_cast<float>(delta_); }
  // Real seconds this frame, whatever the time scale.
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  double DeltaTimeExact() const { return delta_; }
  double UnscaledDeltaTimeExact() const { return unscaledDelta_; }

  // Game seconds and real seconds since the first frame, up to and including this frame.
  double TimeSinceStart() const { return time_; }
  double UnscaledTimeSinceStart() const { return unscaledTime_; }

  // 0 before the first frame, then 1, 2, ... (the number of the running frame).
  uint64_t FrameCount() const { return frameCount_; }

  float FixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }

  float TimeScale() const { return timeScale_; }
  // Takes effect from the next frame. A negative or non-finite scale is logged and ignored.
  void SetTimeScale(float scale);

 private:
  double delta_ = 0.0;
  double unscaledDelta_ = 0.0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  uint64_t frameCount_ = 0;
  float timeScale_ = 1.0f;
};

}  // namespace platform
