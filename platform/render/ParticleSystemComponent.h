#pragma once
// A particle system in the scene: the ParticleSystem simulation placed at its object, stepped
// once per frame by the RenderSystem and drawn by the WorldRenderer.
//
// Scene file fields (numbers or [min, max] where a range makes sense):
//   {"type": "ParticleSystem", "duration": 5, "looping": true, "playOnAwake": true,
//    "lifetime": [0.5, 1], "speed": 3, "size": [0.1, 0.2], "rotation": 0, "gravity": 0.5,
//    "startColor": [r, g, b, a]
//               or {"mode": "TwoColors", "color": [...], "color2": [...]}
//               or {"mode": "Gradient" | "RandomColor", "gradient": GRADIENT},
//    "colorOverLifetime": GRADIENT, "sizeAtDeath": 0.2, "space": "Local" | "World",
//    "maxParticles": 1000, "rate": 10,
//    "bursts": [{"time": 0, "count": 30, "cycles": 1, "interval": 0.01}],
//    "shape": {"type": "Sphere" | "Hemisphere" | "Cone", "radius": 1, "angle": 25,
//              "enabled": true},
//    "seed": 0, "unscaledTime": false, "material": asset name or inline description}
// where GRADIENT is [[r, g, b, a], [r, g, b, a]] (start to end) or
//   {"colorKeys": [[r, g, b, t], ...], "alphaKeys": [[a, t], ...], "mode": "Blend" | "Fixed"}.
//
// Promises: going live plays the system when playOnAwake is set; going dead stops it and
// clears its particles. Emit and Play act on the system at the object's current placement.
#include "platform/engine/scene/Component.h"
#include "platform/render/MaterialSlot.h"
#include "platform/render/ParticleSystem.h"

namespace platform {

class RenderAssetCache;

class ParticleSystemComponent : public Component {
 public:
  static constexpr std::string_view kTypeName = "ParticleSystem";
  std::string_view TypeName() const override { return kTypeName; }

  ParticleSystemComponent() = default;
  // A copy starts with no particles; with seed 0 it also draws its own random numbers.
  ParticleSystemComponent(const ParticleSystemComponent& other);

  ParticleSystem& System() { return system_; }
  const ParticleSystem& System() const { return system_; }
  ParticleSettings& Settings() { return system_.Settings(); }

  void Play() { system_.Play(); }
  void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting) {
    system_.Stop(behavior);
  }
  // Emits at the object's current world placement.
  void Emit(int count);
  // Advances the simulation by the frame's scaled (or, with unscaledTime, real) seconds.
  void Step(float elapsed, float realElapsed);

  bool UnscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

  // Null: the default soft dots.
  const std::shared_ptr<Material>& GetMaterial() const { return material_.material; }
  void SetMaterial(std::shared_ptr<Material> material);
  MaterialSlot& EditMaterialSlot() { return material_; }
  bool ResolveAssets(RenderAssetCache& assets);
  bool HasPendingAssets() const { return material_.Pending(); }

  glm::mat4 EmitterMatrix() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ParticleSystem system_;
  MaterialSlot material_;
  bool unscaledTime_ = false;
};

}  // namespace platform
