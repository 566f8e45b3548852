/*
 * Keeps one joystick under the identity of its registrant and, on each Update, places it on the
 * current screen, feeds it the touches and copies out its value and angle. Registering and
 * unregistering both zero the published values.
 */
#include "presentation/JoystickComponent.h"

#include "core/GameEntry.h"
#include "platform/input/DesignSpace.h"
#include "presentation/InputComponent.h"

#include <glm/trigonometric.hpp>

namespace gobble {

void JoystickComponent::RegisterJoystick(const void* registrant, glm::vec2 center, float radius) {
  owner = registrant;
  designCenter = center;
  designRadius = radius;
  // Builds a fresh stick even when one exists, so nothing of the former registrant's touch carries
  // over.
  joystick.emplace();
  joystickValue = glm::vec2{0.0f};
  joystickRotateAngleWithUp = 0.0f;
}

void JoystickComponent::UnregisterJoystick(const void* registrant) {
  // A registrant that was replaced cannot remove its successor's stick; Shutdown passes the stored
  // owner, which always matches.
  if (registrant != owner) return;
  owner = nullptr;
  joystick.reset();
  joystickValue = glm::vec2{0.0f};
  joystickRotateAngleWithUp = 0.0f;
}

glm::quat JoystickComponent::JoystickRotation() const {
  return glm::angleAxis(glm::radians(joystickRotateAngleWithUp), glm::vec3{0.0f, 1.0f, 0.0f});
}

void JoystickComponent::Update(float, float) {
  const InputComponent* input = GameEntry::Input();
  if (!joystick || input == nullptr || input->GetTouchState() == nullptr) return;
  // The screen may have changed size: place the circle anew from its design values.
  const platform::DesignSpace& space = input->GetDesignSpace();
  // The radius is turned into design units by the design width: with a width of 720, a radius of
  // 120 gives 120 / 720, about 0.167 units.
  joystick->SetArea({space.ToScreen(designCenter),
                     space.UnitsToScreenPixels(designRadius / platform::DesignSpace::kWidth)});
  joystick->Update(*input->GetTouchState());
  joystickValue = joystick->Value();
  joystickRotateAngleWithUp = joystick->AngleWithUp();
}

}  // namespace gobble
