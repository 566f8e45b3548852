#pragma once
// The meshes, materials and textures that scene components name by asset, each loaded once
// and shared by every renderer that names it.
//
// Bytes come from the reader the app sets (its file layer, which also checks that names stay
// inside the asset root). Meshes are read by MeshLoader, materials by MaterialLoader (their
// textures through this cache), textures by TextureLoader. A ".mesh.json" with a matching
// ".mesh.bin" beside it (MeshBinary) is read from the binary.
//
// Promises: Get* never return null and never throw. An asset that is missing, unreadable or
// broken logs one Error naming it (the first time it is asked for) and is served from then on
// as its placeholder: the magenta cube, the magenta material, the checker texture. Without a
// reader every named asset is missing, with that said in its Error line.
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class RenderAssetCache {
 public:
  // Fills `bytes` with the whole asset, or returns false with a reason in `error`.
  using ReadFn =
      std::function<bool(const std::string& assetName, std::string& bytes, std::string& error)>;

  void SetReader(ReadFn read) { read_ = std::move(read); }
  bool HasReader() const { return static_cast<bool>(read_); }

  std::shared_ptr<Mesh> GetMesh(std::string_view assetName);
  std::shared_ptr<Material> GetMaterial(std::string_view assetName);
  std::shared_ptr<Texture> GetTexture(std::string_view assetName);

  // Puts an asset made in code under a name, in place of any loaded one.
  void AddMesh(std::string assetName, std::shared_ptr<Mesh> mesh);
  void AddMaterial(std::string assetName, std::shared_ptr<Material> material);
  void AddTexture(std::string assetName, std::shared_ptr<Texture> texture);

  size_t Count() const { return meshes_.size() + materials_.size() + textures_.size(); }
  void Clear();

 private:
  // The mesh from the binary baked beside a ".mesh.json" (see MeshBinary) when there is one
  // and it matches the JSON; null otherwise (a damaged or stale binary logs a Warning).
  std::shared_ptr<Mesh> FromBinary(std::string_view assetName, std::string_view json) const;

  bool Read(std::string_view assetName, std::string& bytes, std::string& error) const;

  ReadFn read_;
  std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes_;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace platform
