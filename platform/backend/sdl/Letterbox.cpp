/*
 * Computes where the picture sits in a framebuffer, and maps top-left pointer positions into it
 * for a bounds test.
 */
#include "platform/backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

PixelRect Letterbox::Fit(int width, int height, int aspectWidth, int aspectHeight) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (aspectWidth <= 0 || aspectHeight <= 0) return {0, 0, width, height};
  PixelRect r;
  // Compare width / height with the aspect in integers, so equal shapes never get a bar.
  const int64_t lhs = int64_t{width} * aspectHeight;
  // For 1000 x 1000 and 9:16 this compares 16000 with 9000, so the bars go left and right.
  const int64_t rhs = int64_t{height} * aspectWidth;
  if (lhs > rhs) {
    // Wider than the design: bars left and right.
    r.height = height;
    // Here 1000 * 9 / 16 = 562.5 rounds to 563. The clamp keeps an extremely narrow picture at
    // least one pixel wide.
    r.width = std::clamp(
        static_cast<int>(std::lround(static_cast<double>(height) * aspectWidth / aspectHeight)), 1,
        width);
  } else {
    r.width = width;
    r.height = std::clamp(
        static_cast<int>(std::lround(static_cast<double>(width) * aspectHeight / aspectWidth)), 1,
        height);
  }
  // An odd spare pixel goes to the right or top: 437 spare columns give x = 218 and leave 219 on
  // the right.
  r.x = (width - r.width) / 2;
  r.y = (height - r.height) / 2;
  return r;
}

glm::vec2 Letterbox::ToView(const PixelRect& view, int framebufferHeight,
                            const glm::vec2& topLeft) {
  const float fromBottom = static_cast<float>(framebufferHeight) - topLeft.y;
  return {topLeft.x - static_cast<float>(view.x), fromBottom - static_cast<float>(view.y)};
}

bool Letterbox::Inside(const PixelRect& view, const glm::vec2& p) {
  return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(view.width) &&
         p.y < static_cast<float>(view.height);
}

}  // namespace platform
