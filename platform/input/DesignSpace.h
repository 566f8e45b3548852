#pragma once
// The game's layouts are made for a 720 x 1280 portrait screen; DesignSpace maps points
// between the real screen (pixels of the game's picture) and that design space. Both keep the
// origin at the bottom-left with y up, so the mapping is a scale per axis: (0, 0) stays
// (0, 0) and the screen's top-right corner is (720, 1280). The same scale maps deltas.
//
// Lengths that must feel the same on every screen (a swipe's minimum distance) are given in
// design units: one unit is the design's shorter side (720 design pixels), which is the
// screen's shorter side in screen pixels.
#include <glm/vec2.hpp>

namespace platform {

class DesignSpace {
 public:
  static constexpr float kWidth = 720.0f;
  static constexpr float kHeight = 1280.0f;

  // A screen as large as the design (the headless default).
  DesignSpace();
  // A screen size that is not positive and finite on both axes is logged and replaced by
  // the design size, so the mapping is always invertible.
  explicit DesignSpace(glm::vec2 screenSize);

  glm::vec2 ScreenSize() const { return screen_; }
  glm::vec2 ToDesign(glm::vec2 screenPoint) const;
  glm::vec2 ToScreen(glm::vec2 designPoint) const;
  // Design units (see above) to screen pixels.
  float UnitsToScreenPixels(float units) const;

 private:
  glm::vec2 screen_;
};

}  // namespace platform
