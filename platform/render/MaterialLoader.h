#pragma once
// Reads a material description (a ".mat.json" asset, or the same object written inline in a
// scene file) into a Material, or gives the magenta placeholder.
//
//   { "shader": "Lit",              // "Lit" (default), "Unlit", "Sky", "Particle"
//     "color": [r, g, b, a],        // "_Color"; alpha 1 when left out
//     "texture": "Assets/GameMain/Textures/Body.png",   // the main texture, by asset name
//     "offset": [u, v], "scale": [u, v],                // of the main texture
//     "blend": "Opaque",            // "Opaque", "AlphaBlend", "Additive"
//     "queue": 2000, "cull": true,
//     "colors": { "_Color1": [r, g, b], "_Color2": [r, g, b] },
//     "floats": { "_Exposure": 1.2 } }
//
// The texture is fetched through the caller's lookup, so the loader itself reads no files.
//
// Promises: never throws, never returns null. Broken JSON, a field of the wrong shape or a
// missing file (Missing) give one Error naming the asset and the reason, and the placeholder:
// an unlit opaque magenta material named after the asset. An unknown field is a Warning and
// is ignored. A texture the lookup cannot give is the lookup's to report.
#include "platform/render/Material.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string_view>

namespace platform {

class MaterialLoader {
 public:
  using TextureLookup = std::function<std::shared_ptr<Texture>(std::string_view assetName)>;

  static std::shared_ptr<Material> Load(std::string_view assetName, std::string_view json,
                                        const TextureLookup& textures);
  static std::shared_ptr<Material> FromJson(std::string_view assetName,
                                            const nlohmann::json& description,
                                            const TextureLookup& textures);
  static std::shared_ptr<Material> Missing(std::string_view assetName, std::string_view reason);
  static std::shared_ptr<Material> Placeholder(std::string_view assetName);
  static bool IsPlaceholder(const Material& material);
};

}  // namespace platform
