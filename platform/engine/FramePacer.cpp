#include "platform/engine/FramePacer.h"

#include "platform/engine/Log.h"

#include <cmath>

#include <fmt/format.h>

namespace platform {

FramePacer::FramePacer(double displayHz, bool vsync)
    : hz_(std::isfinite(displayHz) && displayHz > 1.0 ? displayHz : kDefaultHz),
      period_(1.0 / hz_),
      vsync_(vsync) {}

double FramePacer::AfterFrame(double now) {
  if (vsync_) {
    // Watch the rate over a second of frames.
    if (windowStart_ < 0.0) {
      windowStart_ = now;
      windowFrames_ = 0;
      return 0.0;
    }
    ++windowFrames_;
    const double span = now - windowStart_;
    if (span < 1.0) return 0.0;
    const double rate = windowFrames_ / span;
    windowStart_ = now;
    windowFrames_ = 0;
    if (rate <= hz_ * 1.25) return 0.0;
    Log::Info("Frames came at {:.0f} per second with vsync on: capping at {:.0f} Hz.", rate, hz_);
    vsync_ = false;
  }
  if (next_ < 0.0 || now >= next_ + period_) {
    // The first frame, or frames that ran long: the next one starts at once, and the
    // schedule goes on from there rather than rushing to catch up.
    next_ = now;
    return 0.0;
  }
  next_ += period_;
  const double wait = next_ - now;
  return wait > 0.0 ? wait : 0.0;
}

std::string FramePacer::Describe() const {
  return fmt::format("{} at {:.0f} Hz", vsync_ ? "vsync" : "capped", hz_);
}

}  // namespace platform
