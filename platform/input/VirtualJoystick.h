#pragma once
// An on-screen stick: a circle on the screen that a finger grabs by going down inside it. While
// held, Value() is the finger's offset from the centre divided by the radius, at most 1 long;
// the finger may leave the circle (the value then points at it with length 1). Lifting or
// losing the finger puts the stick back to zero. Other fingers are ignored while one holds it.
#include <glm/vec2.hpp>

#include <optional>

#include "platform/input/Touch.h"

namespace platform {

class TouchState;

class VirtualJoystick {
 public:
  struct Area {
    glm::vec2 center{0.0f};  // screen pixels, origin bottom-left
    float radius = 100.0f;   // screen pixels; not positive means the stick never takes a finger
  };

  VirtualJoystick() = default;
  explicit VirtualJoystick(const Area& area) : area_(area) {}

  void SetArea(const Area& area) { area_ = area; }
  const Area& GetArea() const { return area_; }

  void Update(const TouchState& touches);

  glm::vec2 Value() const { return value_; }
  bool IsHeld() const { return finger_.has_value(); }
  // Signed angle in degrees from straight up (0, 1) to the value: positive to the right,
  // negative to the left, 0 for a centred stick.
  float AngleWithUp() const;

  // The same angle for any value.
  static float AngleWithUp(glm::vec2 value);

 private:
  Area area_;
  std::optional<Touch::FingerId> finger_;
  glm::vec2 value_{0.0f};
};

}  // namespace platform
