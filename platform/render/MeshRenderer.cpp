/*
 * Keeps what one object draws, where the mesh and each material may be a loaded object or just a
 * name. Setters record the choice, OnEnable resolves inline materials, and ResolveAssets later
 * swaps pending names for objects from the cache. A slot's material stays shared until
 * MaterialInstance replaces it with a private copy.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/render/RenderAssetCache.h"
#include "platform/render/RenderQueue.h"

namespace platform {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      mesh_(other.mesh_),
      meshAsset_(other.meshAsset_),
      slots_(other.slots_),
      weights_(other.weights_) {
  // A copy shares the loaded assets but never another renderer's own material instances.
  for (MaterialSlot& slot : slots_) {
    // Copying the slots copied the pointers too, so without this clone both renderers would edit
    // one instance.
    if (slot.ownCopy) {
      slot.material = slot.material ? std::make_shared<Material>(*slot.material) : nullptr;
    }
  }
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  // A leftover name would count as pending whenever the new mesh is null, and would bring the old
  // asset back.
  meshAsset_.clear();
}

void MeshRenderer::SetMeshAsset(std::string assetName) {
  // Dropping the mesh is what makes the name pending.
  mesh_.reset();
  meshAsset_ = std::move(assetName);
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial(size_t slot) const {
  return slot < slots_.size() ? slots_[slot].material : nullptr;
}

void MeshRenderer::SetSharedMaterial(size_t slot, std::shared_ptr<Material> material) {
  if (slot >= slots_.size()) slots_.resize(slot + 1);
  // Resets the whole slot, including `ownCopy`. If that stayed true, MaterialInstance would hand
  // out the shared material for editing.
  slots_[slot] = MaterialSlot{};
  slots_[slot].material = std::move(material);
}

void MeshRenderer::SetMaterialAsset(size_t slot, std::string assetName) {
  if (slot >= slots_.size()) slots_.resize(slot + 1);
  slots_[slot] = MaterialSlot{};
  slots_[slot].asset = std::move(assetName);
}

Material* MeshRenderer::MaterialInstance(size_t slot) {
  if (slot >= slots_.size()) return nullptr;
  MaterialSlot& s = slots_[slot];
  if (s.material == nullptr) return nullptr;
  // Copies on the first request; later calls return the same instance until the slot is set again.
  if (!s.ownCopy) {
    s.material = std::make_shared<Material>(*s.material);
    s.ownCopy = true;
  }
  return s.material.get();
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || index >= static_cast<int>(weights_.size())) return 0.0f;
  return weights_[static_cast<size_t>(index)];
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= static_cast<int>(weights_.size())) {
    Log::Warning("Renderer '{}': there is no blend shape {} (only 0 and 1)", OwnerName(), index);
    return;
  }
  weights_[static_cast<size_t>(index)] = RenderQueue::ClampWeight(weight);
}

bool MeshRenderer::HasPendingAssets() const {
  if (!meshAsset_.empty() && mesh_ == nullptr) return true;
  for (const MaterialSlot& slot : slots_)
    if (slot.Pending()) return true;
  return false;
}

bool MeshRenderer::ResolveAssets(RenderAssetCache& assets) {
  // Returns before the owner name string is built when there is nothing to load.
  if (!HasPendingAssets()) return false;
  const std::string owner = OwnerName();
  if (!meshAsset_.empty() && mesh_ == nullptr) mesh_ = assets.GetMesh(meshAsset_);
  for (MaterialSlot& slot : slots_) slot.Resolve(assets, owner);
  return true;
}

void MeshRenderer::OnEnable() {
  const std::string owner = OwnerName();
  for (MaterialSlot& slot : slots_) slot.ResolveInline(owner);
}

std::string MeshRenderer::OwnerName() const {
  return Owner() != nullptr ? Owner()->Name() : std::string("(no object)");
}

}  // namespace platform
