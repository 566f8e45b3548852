#include "platform/render/MaterialSlot.h"

#include "platform/engine/Log.h"
#include "platform/render/MaterialLoader.h"
#include "platform/render/RenderAssetCache.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace platform {

bool MaterialSlot::ResolveInline(std::string_view owner) {
  if (material != nullptr) return true;
  if (!description) return false;
  // An inline material belongs to one renderer and reads no files: its texture would have no
  // cache to come from, so textures need a material asset.
  const auto noTextures = [owner](std::string_view texture) -> std::shared_ptr<Texture> {
    Log::Warning(
        "Renderer '{}': an inline material can not name the texture '{}'; use a "
        "material asset for textured materials",
        owner, texture);
    return nullptr;
  };
  material = MaterialLoader::FromJson(fmt::format("{} (inline material)", owner), *description,
                                      noTextures);
  ownCopy = true;
  return true;
}

bool MaterialSlot::Resolve(RenderAssetCache& assets, std::string_view owner) {
  if (material != nullptr) return true;
  if (description) return ResolveInline(owner);
  if (asset.empty()) return false;
  material = assets.GetMaterial(asset);
  ownCopy = false;
  return true;
}

}  // namespace platform
