/*
 * Times a shown effect: a show with valid data restarts the clock, and updates advance it until
 * the entity hides itself.
 */
#include "presentation/entity/Effect.h"

#include "platform/engine/Log.h"

namespace gobble {

void Effect::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  // Stays null when the data is of another class, which keeps OnUpdate idle.
  data_ = EntityDataAs<EffectData>(userData);
  if (data_ == nullptr) {
    platform::Log::Error("Effect data is invalid.");
    return;
  }
  life_.Reset();
}

void Effect::OnUpdate(float elapsed, float realElapsed) {
  Entity::OnUpdate(elapsed, realElapsed);
  if (data_ != nullptr && life_.Advance(elapsed, data_->m_KeepTime)) HideSelf();
}

}  // namespace gobble
