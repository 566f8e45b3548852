/*
 * Converts points between screen pixels and the fixed design size with one scale factor per axis,
 * after making sure that the screen size can be divided by.
 */
#include "platform/input/DesignSpace.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace platform {
namespace {

bool IsUsableLength(float v) {
  return std::isfinite(v) && v > 0.0f;
}

}  // namespace

DesignSpace::DesignSpace() : screen_{kWidth, kHeight} {}

DesignSpace::DesignSpace(glm::vec2 screenSize) : screen_{screenSize} {
  if (!IsUsableLength(screen_.x) || !IsUsableLength(screen_.y)) {
    Log::Warning("Input: screen size {} x {} is unusable; mapping as if it were {} x {}",
                 screenSize.x, screenSize.y, kWidth, kHeight);
    screen_ = glm::vec2{kWidth, kHeight};
  }
}

glm::vec2 DesignSpace::ToDesign(glm::vec2 screenPoint) const {
  // On a 1080 x 1920 screen both factors are 2/3, so (540, 960) becomes (360, 640).
  return screenPoint * (glm::vec2{kWidth, kHeight} / screen_);
}

glm::vec2 DesignSpace::ToScreen(glm::vec2 designPoint) const {
  return designPoint * (screen_ / glm::vec2{kWidth, kHeight});
}

float DesignSpace::UnitsToScreenPixels(float units) const {
  // On a 1080 x 1920 screen, 0.1 units give 108 pixels.
  return units * std::min(screen_.x, screen_.y);
}

}  // namespace platform
