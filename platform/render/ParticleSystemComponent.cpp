/*
 * Ties a particle simulation to its scene object. Step and Emit look up the emitter matrix at the
 * moment of the call, so a moved object emits from its new place, and the simulation itself never
 * sees the scene. Going live first has the slot resolve its inline material and then starts
 * playing if the settings ask for it.
 */
#include "platform/render/ParticleSystemComponent.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/render/RenderAssetCache.h"

namespace platform {

ParticleSystemComponent::ParticleSystemComponent(const ParticleSystemComponent& other)
    : Component(other),
      system_(other.system_.Settings()),
      material_(other.material_),
      unscaledTime_(other.unscaledTime_) {
  // A slot marked ownCopy gets a material of its own here; otherwise both components would edit
  // one object through the copied pointer.
  if (material_.ownCopy && material_.material)
    material_.material = std::make_shared<Material>(*material_.material);
}

glm::mat4 ParticleSystemComponent::EmitterMatrix() const {
  return Owner() != nullptr ? Owner()->GetTransform().LocalToWorldMatrix() : glm::mat4(1.0f);
}

void ParticleSystemComponent::Emit(int count) {
  system_.Emit(count, EmitterMatrix());
}

void ParticleSystemComponent::Step(float elapsed, float realElapsed) {
  system_.Simulate(unscaledTime_ ? realElapsed : elapsed, EmitterMatrix());
}

void ParticleSystemComponent::SetMaterial(std::shared_ptr<Material> material) {
  // Resetting the whole slot also drops an asset name or description set earlier.
  material_ = MaterialSlot{};
  material_.material = std::move(material);
}

bool ParticleSystemComponent::ResolveAssets(RenderAssetCache& assets) {
  // True means a resolve was attempted, not that the asset was found.
  if (!material_.Pending()) return false;
  material_.Resolve(assets, Owner() != nullptr ? Owner()->Name() : std::string("ParticleSystem"));
  return true;
}

void ParticleSystemComponent::OnEnable() {
  material_.ResolveInline(Owner() != nullptr ? Owner()->Name() : std::string("ParticleSystem"));
  if (system_.Settings().playOnAwake) system_.Play();
}

void ParticleSystemComponent::OnDisable() {
  system_.Stop(ParticleStopBehavior::StopEmittingAndClear);
}

}  // namespace platform
