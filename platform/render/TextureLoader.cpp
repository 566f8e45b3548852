#include "platform/render/TextureLoader.h"

#include "platform/engine/Log.h"
#include "platform/render/PngCodec.h"

#include <string>

namespace platform {

std::shared_ptr<Texture> TextureLoader::Load(std::string_view assetName,
                                             std::span<const uint8_t> bytes) {
  Image image;
  std::string error;
  if (!PngCodec::Decode(bytes, image, error)) {
    Log::Error("Texture '{}' could not be decoded ({}); showing a checker instead", assetName,
               error);
    return Texture::Checker(std::string(assetName));
  }
  return Texture::FromImage(std::string(assetName), std::move(image));
}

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
