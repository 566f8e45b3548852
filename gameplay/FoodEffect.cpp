#include "gameplay/FoodEffect.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

#include <cmath>
#include "platform/render/ParticleSystemComponent.h"

namespace gobble {

void FoodEffect::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  curSeconds = 0.0;
  data = EntityDataAs<FoodEffectData>(userData);
  if (data == nullptr) {
    platform::Log::Error("FoodEffect data is invalid.");
    return;
  }
  auto* particles = CachedObject().GetComponentInChildren<platform::ParticleSystemComponent>();
  if (particles == nullptr) return;
  platform::ParticleStartColor& start = particles->Settings().startColor;
  start.mode = platform::ParticleColorMode::RandomColor;
  start.gradient = data->gradient;
  // The burst is sized to the hero (the entity's scale), and so is its fall: with the world's
  // gravity the crumbs of a small hero dropped below the table, and a giant's hung still.
  const float scale = std::abs(particles->Owner()->GetTransform().LossyScale().x);
  particles->Settings().gravityModifier = kCrumbGravity * scale;
  // A pooled instance may still hold the crumbs of its last bite.
  particles->Stop(platform::ParticleStopBehavior::StopEmittingAndClear);
  particles->Play();
}

void FoodEffect::OnUpdate(float elapsed, float realElapsed) {
  Entity::OnUpdate(elapsed, realElapsed);
  curSeconds += elapsed;
  if (curSeconds >= kLifeSeconds) HideSelf();
}

}  // namespace gobble
