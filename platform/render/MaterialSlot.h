#pragma once
// One material slot of a renderer as a scene file gives it: a material asset by name, or a
// material described inline, or a material set in code.
//
// Inline descriptions are turned into a material of the renderer's own when it goes live (they
// read no files, so a texture needs a material asset: an inline "texture" is a Warning);
// named assets come from the RenderAssetCache on the first draw (WorldRenderer). Until then
// the slot's material is null.
#include "platform/render/Material.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace platform {

class RenderAssetCache;

struct MaterialSlot {
  std::string asset;                                  // a ".mat.json" asset name, or empty
  std::shared_ptr<const nlohmann::json> description;  // an inline description, or null
  std::shared_ptr<Material> material;  // the resolved material (null: not yet, or empty)
  bool ownCopy = false;                // `material` is this renderer's own instance

  bool Pending() const { return material == nullptr && (!asset.empty() || description); }
  // Inline descriptions only; true when the slot now has its material.
  bool ResolveInline(std::string_view owner);
  // Named assets through the cache (inline ones as above).
  bool Resolve(RenderAssetCache& assets, std::string_view owner);
};

}  // namespace platform
