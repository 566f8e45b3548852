#pragma once
// Draws a mesh at its object's world placement: the mesh (an asset, a built-in primitive or
// one set in code), one material per sub-mesh, and the weights of the mesh's two blend shapes.
//
// Scene file fields:
//   {"type": "MeshRenderer",
//    "mesh": "Assets/GameMain/Meshes/Body.mesh.json"   or an inline mesh description
//            {"primitive": "capsule", "radius": 0.5, ...} (see MeshLoader.h),
//    "materials": ["Assets/GameMain/Materials/Skin.mat.json", {"color": [1, 0.6, 0.4]}],
//    "blendShapes": [0, 35]}
//
// Promises:
// - blend-shape weights are kept within 0..100 (non-finite values count as 0); an index other
//   than 0 or 1 is refused with a Warning;
// - SharedMaterial is the material as loaded, shared with every renderer that names the same
//   asset; MaterialInstance gives this renderer a copy of its own the first time it is asked,
//   so changing it (texture offset, colour) changes no other renderer;
// - named assets are resolved by the WorldRenderer on the first draw, inline materials when
//   the renderer goes live; a missing asset is drawn as its placeholder (see
//   RenderAssetCache.h).
#include "platform/engine/scene/Component.h"
#include "platform/render/MaterialSlot.h"
#include "platform/render/Mesh.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class RenderAssetCache;

class MeshRenderer : public Component {
 public:
  static constexpr std::string_view kTypeName = "MeshRenderer";
  std::string_view TypeName() const override { return kTypeName; }

  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other);

  // The mesh, or null while a named mesh is not yet resolved (or none was given).
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh);
  // A mesh asset to resolve on the next draw (replaces the current mesh).
  void SetMeshAsset(std::string assetName);
  const std::string& MeshAsset() const { return meshAsset_; }
  int BlendShapeCount() const { return mesh_ ? mesh_->BlendShapeCount() : 0; }

  size_t MaterialCount() const { return slots_.size(); }
  // Null for a slot past the end, an empty slot or one not yet resolved.
  std::shared_ptr<Material> SharedMaterial(size_t slot) const;
  // Sets a slot (growing the list) to a material shared as given.
  void SetSharedMaterial(size_t slot, std::shared_ptr<Material> material);
  void SetMaterialAsset(size_t slot, std::string assetName);
  // This renderer's own copy of the slot's material (see above); null when the slot has none.
  Material* MaterialInstance(size_t slot);
  const std::vector<MaterialSlot>& Slots() const { return slots_; }
  std::vector<MaterialSlot>& EditSlots() { return slots_; }

  float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);
  const std::array<float, 2>& BlendShapeWeights() const { return weights_; }

  // Loads what is still named only; false when nothing was pending.
  bool ResolveAssets(RenderAssetCache& assets);
  bool HasPendingAssets() const;

 protected:
  void OnEnable() override;

 private:
  std::string OwnerName() const;

  std::shared_ptr<Mesh> mesh_;
  std::string meshAsset_;  // non-empty while the mesh is to be resolved
  std::vector<MaterialSlot> slots_;
  std::array<float, 2> weights_{0.0f, 0.0f};
};

}  // namespace platform
