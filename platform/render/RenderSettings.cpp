/*
 * Finds the settings in force among the loaded scenes and manages who owns the sky material. The
 * slot's ownCopy flag carries that ownership: once set, resolving makes no further copy, and
 * copying the component clones the material.
 */
#include "platform/render/RenderSettings.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/render/RenderAssetCache.h"
#include "platform/render/SkyMaterial.h"

#include <vector>

namespace platform {

namespace {

RenderSettings* FirstLive(const Scene& scene) {
  std::vector<RenderSettings*> found;
  scene.GetComponents(found);
  for (RenderSettings* s : found)
    if (s->IsActiveAndEnabled()) return s;
  return nullptr;
}

}  // namespace

RenderSettings* RenderSettings::Active(SceneManager& scenes) {
  // Walks from the last scene down; the test precedes the decrement, so the unsigned index is safe
  // at zero scenes.
  for (size_t i = scenes.SceneCount(); i-- > 0;)
    if (RenderSettings* s = FirstLive(*scenes.SceneAt(i))) return s;
  return FirstLive(scenes.Persistent());
}

RenderSettings::RenderSettings(const RenderSettings& other)
    : Component(other), ambient_(other.ambient_), fog_(other.fog_), sky_(other.sky_) {
  // Copying the slot alone would leave both components editing one material. A sky still pending
  // needs no clone here, as each component copies it on resolving.
  if (sky_.ownCopy && sky_.material) sky_.material = SkyMaterial::CopyOf(*sky_.material);
}

void RenderSettings::SetSkybox(std::shared_ptr<Material> sky) {
  // A fresh slot drops any asset name set earlier.
  sky_ = MaterialSlot{};
  sky_.material = std::move(sky);
  sky_.ownCopy = true;
}

void RenderSettings::SetSkyboxAsset(std::string assetName) {
  sky_ = MaterialSlot{};
  sky_.asset = std::move(assetName);
}

bool RenderSettings::ResolveAssets(RenderAssetCache& assets) {
  if (!sky_.Pending()) return false;
  const std::string owner = Owner() != nullptr ? Owner()->Name() : std::string("RenderSettings");
  sky_.Resolve(assets, owner);
  // The asset is shared by every scene that names it; this scene changes a copy.
  if (sky_.material && !sky_.ownCopy) {
    sky_.material = SkyMaterial::CopyOf(*sky_.material);
    sky_.ownCopy = true;
  }
  return true;
}

void RenderSettings::OnEnable() {
  sky_.ResolveInline(Owner() != nullptr ? Owner()->Name() : std::string("RenderSettings"));
}

}  // namespace platform
