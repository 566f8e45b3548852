#include "platform/backend/headless/HeadlessBackend.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

RenderOutput HeadlessBackend::Output() {
  RenderOutput output;
  output.framebufferWidth = kScreenWidth;
  output.framebufferHeight = kScreenHeight;
  output.view = PixelRect{0, 0, kScreenWidth, kScreenHeight};
  return output;
}

int64_t HeadlessBackend::FramesFor(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0) return 0;
  // 0.5 s is 30 frames, not 31: a product like 0.1 * 60 may land a hair above the integer.
  const double frames = seconds / kFrameSeconds;
  // Past what 64 bits hold the cast would be undefined: the longest run there is, instead.
  if (frames >= 9.0e18) return std::numeric_limits<int64_t>::max();
  const double nearest = std::round(frames);
  if (std::abs(frames - nearest) < 1e-9) return static_cast<int64_t>(nearest);
  return static_cast<int64_t>(std::ceil(frames));
}

void HeadlessBackend::UseOffscreenVideo() {
  // Overwrites on purpose: a headless run must not open a window on the user's display.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

}  // namespace platform
