#pragma once
// The in-game debugger window. Registered now so that the registry holds it; its operations are
// filled in by the world and screens work.
#include "platform/framework/ServiceComponent.h"

namespace platform {

class DebugConsole : public ServiceComponent {};

}  // namespace platform
