/*
 * Plays the crumbs of one bite in the colours it is given, then hides itself. OnShow colours and
 * restarts the particles; OnUpdate adds up game time until the life is over.
 */
#include "gameplay/FoodEffect.h"

#include "platform/engine/Log.h"
#include "platform/render/ParticleSystemComponent.h"

namespace gobble {

void FoodEffect::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  // A reused instance still holds its last full time and would otherwise hide on its first update.
  curSeconds = 0.0;
  data = EntityDataAs<FoodEffectData>(userData);
  if (data == nullptr) {
    platform::Log::Error("FoodEffect data is invalid.");
    return;
  }
  auto* particles = CachedObject().GetComponentInChildren<platform::ParticleSystemComponent>();
  // Without particles the entity still times out in OnUpdate.
  if (particles == nullptr) return;
  platform::ParticleStartColor& start = particles->Settings().startColor;
  start.mode = platform::ParticleColorMode::RandomColor;
  start.gradient = data->gradient;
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
