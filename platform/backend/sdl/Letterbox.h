#pragma once
// Fitting the game's picture into a window of another shape: the largest rectangle of the
// design aspect ratio that fits, centred, with black bars on the two other sides.
#include "platform/render/PixelRect.h"

#include <glm/vec2.hpp>

namespace platform {

class Letterbox {
 public:
  // The view rectangle inside a framebuffer of width x height pixels, (0, 0) bottom-left.
  // A degenerate size or aspect gives the whole framebuffer (at least 1 x 1).
  static PixelRect Fit(int width, int height, int aspectWidth, int aspectHeight);

  // A point in framebuffer pixels measured from the top-left (how windows report pointers)
  // to view pixels measured from the view's bottom-left (how the game reads the screen).
  static glm::vec2 ToView(const PixelRect& view, int framebufferHeight, const glm::vec2& topLeft);
  static bool Inside(const PixelRect& view, const glm::vec2& viewPoint);
};

}  // namespace platform
