/*
 * Serves meshes, materials and textures by name from three maps, loading each on its first
 * request. A Get call looks in its map, fetches the bytes through Read, passes them to the
 * matching loader or asks that loader for a placeholder, and stores what came back. A failure is
 * therefore remembered like a success, until Clear or an Add call replaces it. The maps are
 * changed without a lock, so calls must not overlap.
 */
#include "platform/render/RenderAssetCache.h"

#include "platform/engine/Log.h"
#include "platform/render/MaterialLoader.h"
#include "platform/render/MeshBinary.h"
#include "platform/render/MeshLoader.h"
#include "platform/render/TextureLoader.h"

namespace platform {

// False both when the reader refuses and when it throws a standard exception, so callers have one
// failure path.
bool RenderAssetCache::Read(std::string_view assetName, std::string& bytes,
                            std::string& error) const {
  if (!read_) {
    error = "no asset reader is set";
    return false;
  }
  try {
    return read_(std::string(assetName), bytes, error);
  } catch (const std::exception& e) {
    // A reader that throws is a broken file layer; the asset is treated as missing.
    error = e.what();
    return false;
  }
}

std::shared_ptr<Mesh> RenderAssetCache::GetMesh(std::string_view assetName) {
  if (auto it = meshes_.find(assetName); it != meshes_.end()) return it->second;
  std::string bytes;
  std::string error;
  std::shared_ptr<Mesh> mesh;
  if (!Read(assetName, bytes, error)) {
    mesh = MeshLoader::Missing(assetName, error);
  } else {
    // The JSON is read even when a binary exists, because its hash decides whether the binary
    // still matches.
    mesh = FromBinary(assetName, bytes);
    if (!mesh) mesh = MeshLoader::Load(assetName, bytes);
  }
  meshes_.emplace(std::string(assetName), mesh);
  return mesh;
}

std::shared_ptr<Mesh> RenderAssetCache::FromBinary(std::string_view assetName,
                                                   std::string_view json) const {
  const std::string binaryName = MeshBinary::BinaryNameFor(assetName);
  std::string bytes;
  std::string error;
  // No binary beside the JSON is the ordinary case for hand-written meshes: nothing to say.
  if (binaryName.empty() || !Read(binaryName, bytes, error)) return nullptr;
  MeshData data;
  if (!MeshBinary::Decode(bytes, MeshBinary::SourceHash(json), data, error)) {
    Log::Warning("Mesh '{}': its binary '{}' is not used ({}); reading the JSON.", assetName,
                 binaryName, error);
    return nullptr;
  }
  auto mesh = std::make_shared<Mesh>(std::string(assetName), std::move(data));
  if (std::string reason = mesh->Validate(); !reason.empty()) {
    Log::Warning("Mesh '{}': its binary '{}' is not used ({}); reading the JSON.", assetName,
                 binaryName, reason);
    return nullptr;
  }
  return mesh;
}

std::shared_ptr<Material> RenderAssetCache::GetMaterial(std::string_view assetName) {
  if (auto it = materials_.find(assetName); it != materials_.end()) return it->second;
  std::string bytes;
  std::string error;
  // Textures named by the material land in textures_, not in the map being filled here, and are
  // shared with direct GetTexture calls.
  auto textures = [this](std::string_view name) { return GetTexture(name); };
  auto material = Read(assetName, bytes, error) ? MaterialLoader::Load(assetName, bytes, textures)
                                                : MaterialLoader::Missing(assetName, error);
  materials_.emplace(std::string(assetName), material);
  return material;
}

std::shared_ptr<Texture> RenderAssetCache::GetTexture(std::string_view assetName) {
  if (auto it = textures_.find(assetName); it != textures_.end()) return it->second;
  std::string bytes;
  std::string error;
  auto texture = Read(assetName, bytes, error) ? TextureLoader::Load(assetName, bytes)
                                               : TextureLoader::Missing(assetName, error);
  textures_.emplace(std::string(assetName), texture);
  return texture;
}

void RenderAssetCache::AddMesh(std::string assetName, std::shared_ptr<Mesh> mesh) {
  // Ignoring null keeps it out of the map and so out of GetMesh. Whoever already holds the
  // replaced mesh keeps the old one.
  if (mesh) meshes_[std::move(assetName)] = std::move(mesh);
}

void RenderAssetCache::AddMaterial(std::string assetName, std::shared_ptr<Material> material) {
  if (material) materials_[std::move(assetName)] = std::move(material);
}

void RenderAssetCache::AddTexture(std::string assetName, std::shared_ptr<Texture> texture) {
  if (texture) textures_[std::move(assetName)] = std::move(texture);
}

// Drops only the cache's own references: an asset still held elsewhere lives on, and the next Get
// for its name loads a separate copy. The reader stays set.
void RenderAssetCache::Clear() {
  meshes_.clear();
  materials_.clear();
  textures_.clear();
}

}  // namespace platform
