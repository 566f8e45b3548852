/*
 * Turns encoded picture bytes into RGBA8 pixels and pixels back into PNG bytes, all in memory
 * through stb. Decode runs Probe first and goes on to the full decode only when the header passes,
 * so both refuse a bad header with the same message.
 */
#include "platform/render/PngCodec.h"

#include <climits>
#include <cstring>

// stb is compiled into this file only, with internal linkage, so that another library of the
// program that also carries stb cannot clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace platform {

bool PngCodec::Probe(std::span<const uint8_t> bytes, int& width, int& height, std::string& error) {
  width = 0;
  height = 0;
  if (bytes.empty()) {
    error = "empty file";
    return false;
  }
  // stb takes the length as an int, so a larger size would not survive the casts here and in
  // Decode.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "file too large";
    return false;
  }
  int w = 0;
  int h = 0;
  int channels = 0;
  if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) == 0) {
    error = stbi_failure_reason() != nullptr ? stbi_failure_reason() : "not an image";
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    error = "unsupported size " + std::to_string(w) + "x" + std::to_string(h);
    return false;
  }
  width = w;
  height = h;
  return true;
}

bool PngCodec::Decode(std::span<const uint8_t> bytes, Image& out, std::string& error) {
  out = Image{};
  int w = 0;
  int h = 0;
  int channels = 0;
  // Check the header first, so a hostile size never reaches the allocator.
  if (!Probe(bytes, w, h, error)) return false;
  const int length = static_cast<int>(bytes.size());
  // The last argument makes stb deliver four channels whatever the file holds, which the copy
  // below counts on: a 2x3 picture gives 2 * 3 * 4 = 24 bytes.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (pixels == nullptr) {
    error = stbi_failure_reason() != nullptr ? stbi_failure_reason() : "decode failed";
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
  stbi_image_free(pixels);
  return true;
}

std::string PngCodec::Encode(const Image& image, bool forceOpaque) {
  if (!image.IsValid()) return {};
  const Image* source = &image;
  Image opaque;
  if (forceOpaque) {
    // The caller's image is const, so the alpha bytes, at offsets 3, 7, 11 and so on, are
    // overwritten in a copy.
    opaque = image;
    for (size_t i = 3; i < opaque.rgba.size(); i += 4) opaque.rgba[i] = 255;
    source = &opaque;
  }
  std::string png;
  // A lambda without captures converts to the plain function pointer stb wants, so the target
  // string travels as the context.
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, source->width, source->height, 4, source->rgba.data(),
                             source->width * 4) == 0) {
    return {};
  }
  return png;
}

}  // namespace platform
