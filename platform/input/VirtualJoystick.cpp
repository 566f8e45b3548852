/*
 * Ties the stick to one finger id and turns that finger's position into value_ on each Update,
 * until the finger lifts or disappears.
 */
#include "platform/input/VirtualJoystick.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/input/TouchState.h"

namespace platform {

void VirtualJoystick::Update(const TouchState& touches) {
  if (finger_) {
    const Touch* held = touches.FindTouch(*finger_);
    if (held == nullptr || !held->IsDown()) {
      // No return here: a finger that begins in this same frame can take the stick below.
      finger_.reset();
      value_ = glm::vec2{0.0f};
    } else {
      glm::vec2 v = (held->position - area_.center) / area_.radius;
      const float length = glm::length(v);
      if (length > 1.0f) v /= length;
      value_ = v;
      return;
    }
  }
  // Negated so that a NaN radius is refused too.
  if (!(area_.radius > 0.0f)) return;
  for (const Touch& t : touches.Touches()) {
    // A finger that slides in from outside never grabs the stick.
    if (t.phase != TouchPhase::Began) continue;
    if (glm::length(t.position - area_.center) > area_.radius) continue;
    finger_ = t.fingerId;
    value_ = (t.position - area_.center) / area_.radius;
    return;
  }
}

float VirtualJoystick::AngleWithUp() const {
  return AngleWithUp(value_);
}

float VirtualJoystick::AngleWithUp(glm::vec2 value) {
  if (value.x == 0.0f && value.y == 0.0f) return 0.0f;
  // x comes first to measure from up: (1, 0) gives 90, (-1, 0) gives -90.
  return glm::degrees(std::atan2(value.x, value.y));
}

}  // namespace platform
