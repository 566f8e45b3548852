/*
 * Advances the game and real clocks together, turning a bad delta into 0 and refusing a bad scale.
 */
#include "platform/engine/Time.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace platform {

void Time::BeginFrame(double unscaledDelta) {
  if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0) {
    Log::Warning("Frame delta {} s is not a valid duration; the frame counts as 0 s",
                 unscaledDelta);
    unscaledDelta = 0.0;
  }
  ++frameCount_;
  unscaledDelta_ = unscaledDelta;
  // A 0.02 s frame at scale 0.5 adds 0.01 s of game time and 0.02 s of real time.
  delta_ = unscaledDelta * static_cast<double>(timeScale_);
  unscaledTime_ += unscaledDelta_;
  time_ += delta_;
}

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) {
    Log::Warning("Time scale {} is not a finite non-negative number; keeping {}", scale,
                 timeScale_);
    return;
  }
  timeScale_ = scale;
}

}  // namespace platform
