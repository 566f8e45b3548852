#pragma once
// Adapts the UI to the shape of the screen. Registered now so that GameEntry finds it; its
// operations come with the screen adaptation work.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class AdaptationComponent : public platform::ServiceComponent {};

}  // namespace gobble
