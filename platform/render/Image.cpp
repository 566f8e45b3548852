/*
 * Flips a picture in place by swapping row pairs inward; invalid images and an odd middle row stay
 * untouched.
 */
#include "platform/render/Image.h"

#include <algorithm>

namespace platform {

void Image::FlipRows() {
  if (!IsValid()) return;
  const size_t stride = static_cast<size_t>(width) * 4u;
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(Pixel(0, top), Pixel(0, top) + stride, Pixel(0, bottom));
  }
}

}  // namespace platform
