#pragma once
// The registered on-screen joystick and its last value (GameEntry::Joystick()). Every frame it
// reads the touch state the InputComponent reads, and keeps the stick's value and its signed
// angle from straight up (negative to the left). Published for whoever wants them; the game
// itself does not steer by them.
#include "platform/framework/ServiceComponent.h"
#include "platform/input/VirtualJoystick.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include <optional>

namespace gobble {

class JoystickComponent : public platform::ServiceComponent {
 public:
  // A stick whose circle is in design pixels; `owner` identifies the registration (the last
  // one wins).
  void RegisterJoystick(const void* owner, glm::vec2 designCenter, float designRadius);
  void UnregisterJoystick(const void* owner);
  bool HasJoystick() const { return joystick.has_value(); }

  glm::vec2 JoystickValue() const { return joystickValue; }
  float JoystickRotateAngleWithUp() const { return joystickRotateAngleWithUp; }
  // A turn about the world's up axis by the stick's angle (right turns right).
  glm::quat JoystickRotation() const;

  // Called when the menu builds its components; nothing to set up.
  void InitInput() {}

  void Update(float elapsed, float realElapsed) override;
  void Shutdown() override { UnregisterJoystick(owner); }

 private:
  std::optional<platform::VirtualJoystick> joystick;
  const void* owner = nullptr;
  glm::vec2 designCenter{0.0f};
  float designRadius = 0.0f;
  glm::vec2 joystickValue{0.0f};
  float joystickRotateAngleWithUp = 0.0f;
};

}  // namespace gobble
