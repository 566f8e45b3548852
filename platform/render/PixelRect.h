#pragma once
// A rectangle of pixels with (0, 0) at the bottom-left, as GL counts them.
namespace platform {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

}  // namespace platform
