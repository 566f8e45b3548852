/*
 * Ties the joystick's registration to the enabled state, with the component's own address as the
 * identity that OnDisable gives back.
 */
#include "presentation/JoystickLogin.h"

#include "core/GameEntry.h"
#include "platform/engine/Log.h"
#include "presentation/JoystickComponent.h"

namespace gobble {

void JoystickLogin::OnEnable() {
  // Centre and radius are passed by value, so later changes take effect at the next enable.
  if (JoystickComponent* joystick = GameEntry::Joystick())
    joystick->RegisterJoystick(this, center, radius);
  else
    platform::Log::Warning("Joystick: no joystick component to register with.");
}

void JoystickLogin::OnDisable() {
  if (JoystickComponent* joystick = GameEntry::Joystick()) joystick->UnregisterJoystick(this);
}

}  // namespace gobble
