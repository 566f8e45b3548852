#pragma once
// Holds the on-screen joystick of the gesture library and its last value. Registered now so that
// GameEntry finds it; its state and operations come with the input work.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class JoystickComponent : public platform::ServiceComponent {};

}  // namespace gobble
