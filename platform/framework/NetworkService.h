#pragma once
// The network-channel service of the framework (socket channels to a game server). The game has no
// server; registered for completeness, with no state.
#include "platform/framework/ServiceComponent.h"

namespace platform {

class NetworkService : public ServiceComponent {};

}  // namespace platform
