#include "platform/render/TextureLoader.h"

#include "platform/engine/Log.h"
#include "platform/render/PngCodec.h"

#include <string>
#include <vector>

namespace platform {

std::shared_ptr<Texture> TextureLoader::Load(std::string_view assetName,
                                             std::span<const uint8_t> bytes) {
  // Only the header is read now; the pixels are decoded when a renderer first uploads them,
  // so a run that never draws (the null renderer) never decodes a material's picture.
  int width = 0;
  int height = 0;
  std::string error;
  if (!PngCodec::Probe(bytes, width, height, error)) {
    Log::Error("Texture '{}' could not be decoded ({}); showing a checker instead", assetName,
               error);
    return Texture::Checker(std::string(assetName));
  }
  return Texture::FromEncoded(std::string(assetName),
                              std::vector<uint8_t>(bytes.begin(), bytes.end()), width, height);
}

// The cast changes only the element type and copies nothing, so the caller's bytes must stay valid
// until the call returns.
std::shared_ptr<Texture> TextureLoader::Load(std::string_view assetName, std::string_view bytes) {
  return Load(assetName, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                  bytes.size()));
}

std::shared_ptr<Texture> TextureLoader::Missing(std::string_view assetName,
                                                std::string_view reason) {
  Log::Error("Texture '{}' could not be loaded ({}); showing a checker instead", assetName, reason);
  return Texture::Checker(std::string(assetName));
}

}  // namespace platform
