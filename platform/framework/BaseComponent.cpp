/*
 * Routes the game speed to the attached Time, or to the service's own field without one.
 */
#include "platform/framework/BaseComponent.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <cmath>

namespace platform {

float BaseComponent::GameSpeed() const {
  return time_ != nullptr ? time_->TimeScale() : speed_;
}

void BaseComponent::SetGameSpeed(float speed) {
  if (!std::isfinite(speed) || speed < 0.0f) {
    Log::Warning("Game speed '{}' is invalid; it stays {}.", speed, GameSpeed());
    return;
  }
  // Stored in both cases, so after a detach GameSpeed returns the last speed accepted here.
  speed_ = speed;
  if (time_ != nullptr) time_->SetTimeScale(speed);
}

}  // namespace platform
