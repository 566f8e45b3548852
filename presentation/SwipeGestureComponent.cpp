/*
 * Registers with the GestureComponent while enabled and is ticked by it; each tick feeds the
 * recognizer and, when that reports Ended, turns the swipe's distances into an angle and fires the
 * event.
 */
#include "presentation/SwipeGestureComponent.h"

#include "core/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/framework/EventComponent.h"
#include "platform/input/DesignSpace.h"
#include "presentation/GestureComponent.h"
#include "presentation/SwipeEndEventArgs.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace gobble {

float SwipeGestureComponent::SwipeAngle(float distanceX, float distanceY) {
  // Negating Y makes downward swipes positive: (0, -50) gives atan2(50, 0) = 90 degrees, and (0,
  // 50) gives -90.
  return glm::degrees(std::atan2(-distanceY, distanceX));
}

void SwipeGestureComponent::OnEnable() {
  if (GestureComponent* gesture = GameEntry::Gesture())
    gesture->Register(this);
  else
    platform::Log::Warning("Swipe gesture: no gesture component to register with.");
}

void SwipeGestureComponent::OnDisable() {
  if (GestureComponent* gesture = GameEntry::Gesture()) gesture->Unregister(this);
}

void SwipeGestureComponent::Tick(const platform::TouchState& touches,
                                 const platform::DesignSpace& space, float elapsed) {
  // Setup waits for the first tick because the minimum distance needs the design space to become
  // pixels. It runs once, so that distance and the time limit stay as they were then.
  if (!created) {
    platform::SwipeRecognizer::Settings settings;
    settings.directionThreshold = 0.0f;
    settings.minimumDistancePixels = space.UnitsToScreenPixels(kMinimumDistanceUnits);
    settings.timeThresholdSeconds = swipeThresholdSeconds;
    settings.touchCount = swipeTouchCount;
    settings.endMode = swipeMode;
    swipe.Configure(settings);
    created = true;
  }
  swipe.SetTouchCount(swipeTouchCount);
  swipe.SetEndMode(swipeMode);
  swipe.Update(touches, elapsed);
  if (swipe.State() != platform::GestureState::Ended) return;

  const float angle = SwipeAngle(swipe.DistanceX(), swipe.DistanceY());
  platform::Log::Debug("Swipe ended at {} degrees.", angle);
  // The pooled arguments are acquired inside this branch, so none are taken when there is no event
  // component.
  if (platform::EventPool* events = GameEntry::Event())
    events->Fire(this, SwipeEndEventArgs::Create(angle));
}

}  // namespace gobble
