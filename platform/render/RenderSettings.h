#pragma once
// The look of one scene: ambient light, fog, and the sky that cameras clearing to the sky
// draw. One per scene, usually on a root object.
//
// Scene file fields:
//   {"type": "RenderSettings", "ambient": [r, g, b],
//    "fog": {"enabled": true, "mode": "Linear" | "Exponential" | "ExponentialSquared",
//            "color": [r, g, b], "density": 0.01, "start": 0, "end": 300},
//    "skybox": "Assets/GameMain/Materials/Sky.mat.json"   or inline:
//              {"shader": "Sky", "colors": {"_Color1": [...], "_Color2": [...]}}}
//
// Promises: the scene always draws a sky of its own. A named sky material is copied when it is
// resolved (the first draw), an inline one is the scene's from the start, so changing
// "_Color1" / "_Color2" on Skybox() never changes the shared asset or another scene.
#include "platform/engine/scene/Component.h"
#include "platform/render/Lighting.h"
#include "platform/render/MaterialSlot.h"

#include <memory>

namespace platform {

class RenderAssetCache;
class SceneManager;

class RenderSettings : public Component {
 public:
  static constexpr std::string_view kTypeName = "RenderSettings";
  std::string_view TypeName() const override { return kTypeName; }

  // The settings that light the world now: the first live one of the most recently loaded
  // scene that has one, the persistent scene last; null when no scene has any.
  static RenderSettings* Active(SceneManager& scenes);

  RenderSettings() = default;
  RenderSettings(const RenderSettings& other);

  const glm::vec4& AmbientColor() const { return ambient_; }
  void SetAmbientColor(const glm::vec4& color) { ambient_ = color; }
  const Fog& GetFog() const { return fog_; }
  Fog& EditFog() { return fog_; }
  void SetFogColor(const glm::vec4& color) { fog_.color = color; }

  // The scene's own sky material, or null (none given, or a named one not yet resolved).
  const std::shared_ptr<Material>& Skybox() const { return sky_.material; }
  // Uses `sky` as it is (not copied); null: no sky.
  void SetSkybox(std::shared_ptr<Material> sky);
  void SetSkyboxAsset(std::string assetName);
  MaterialSlot& EditSkySlot() { return sky_; }

  bool ResolveAssets(RenderAssetCache& assets);
  bool HasPendingAssets() const { return sky_.Pending(); }

 protected:
  void OnEnable() override;

 private:
  glm::vec4 ambient_{0.35f, 0.37f, 0.42f, 1.0f};
  Fog fog_;
  MaterialSlot sky_;
};

}  // namespace platform
