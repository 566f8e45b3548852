#pragma once
// Placed on the object of an on-screen joystick: registers the stick's circle with the
// JoystickComponent while enabled. The circle is given in design pixels (720 x 1280, origin
// bottom-left), like the layouts.
#include "platform/engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace gobble {

class JoystickLogin : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "JoystickLogin";
  std::string_view TypeName() const override { return kTypeName; }

  glm::vec2 center{160.0f, 240.0f};
  float radius = 120.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gobble
