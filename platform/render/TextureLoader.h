#pragma once
// Turns the bytes of a texture asset into a Texture, or into the checker placeholder.
//
// Promises: never throws, never returns null. A file whose header cannot be read, or one that
// was missing (Missing), gives one Error naming the asset and why, and the magenta-and-black
// checker, so the fault is visible on screen and the game goes on. The pixels are decoded on
// their first use (Texture::Pixels); a picture that fails only then gives its Error then, and
// the checker's cells over the size its header gave.
#include "platform/render/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace platform {

class TextureLoader {
 public:
  static std::shared_ptr<Texture> Load(std::string_view assetName, std::span<const uint8_t> bytes);
  static std::shared_ptr<Texture> Load(std::string_view assetName, std::string_view bytes);
  // For a load that failed before any bytes arrived (file missing, read error).
  static std::shared_ptr<Texture> Missing(std::string_view assetName, std::string_view reason);
};

}  // namespace platform
