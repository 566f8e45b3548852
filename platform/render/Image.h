#pragma once
// An RGBA8 picture in memory, rows from the top down (the order of PNG files and screens).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  bool IsValid() const {
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
  }
  // Pointer to the four bytes of pixel (x, y), y counted from the top.
  const uint8_t* Pixel(int x, int y) const {
    return rgba.data() +
           (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u;
  }
  uint8_t* Pixel(int x, int y) {
    return rgba.data() +
           (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u;
  }
  // Reverses the row order (GL reads bottom-up).
  void FlipRows();
};

}  // namespace platform
