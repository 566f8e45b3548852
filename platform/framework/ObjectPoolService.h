#pragma once
// The object-pool service of the framework (pools of scene objects by name). The game pools through
// the entity and form managers instead; registered for completeness, with no state.
#include "platform/framework/ServiceComponent.h"

namespace platform {

class ObjectPoolService : public ServiceComponent {};

}  // namespace platform
