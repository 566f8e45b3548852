#pragma once
// The state-machine service of the framework (finite state machines other than the procedures). The
// game uses none; registered for completeness, with no state.
#include "platform/framework/ServiceComponent.h"

namespace platform {

class FsmService : public ServiceComponent {};

}  // namespace platform
