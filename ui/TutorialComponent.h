#pragma once
// Marker component of the tutorial; it holds no state.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class TutorialComponent : public platform::ServiceComponent {};

}  // namespace gobble
