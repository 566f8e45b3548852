#pragma once
// Holds the active swipe-gesture component. Registered now so that GameEntry finds it; its state
// comes with the input work.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class GestureComponent : public platform::ServiceComponent {};

}  // namespace gobble
