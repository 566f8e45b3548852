#pragma once
// PNG (and the other formats stb_image knows) to RGBA8 and back.
//
// Decode never throws and refuses pictures whose size is zero or absurd (over 16384 pixels
// a side); on failure it leaves `out` empty and says why in `error`.
#include "platform/render/Image.h"

#include <cstdint>
#include <span>
#include <string>

namespace platform {

class PngCodec {
 public:
  static constexpr int kMaxSide = 16384;

  static bool Decode(std::span<const uint8_t> bytes, Image& out, std::string& error);
  // Reads only the header: the picture's size, with the same refusals as Decode (a body that
  // is damaged past the header is found when it is decoded).
  static bool Probe(std::span<const uint8_t> bytes, int& width, int& height, std::string& error);
  // The PNG file bytes of `image`; with forceOpaque every alpha byte is written as 255.
  // Empty for an invalid image.
  static std::string Encode(const Image& image, bool forceOpaque);
};

}  // namespace platform
