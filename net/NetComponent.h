#pragma once
// Samples internet reachability and blocks play while the network is gone. Registered now so that
// GameEntry finds it; its sampling comes with the network check work.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class NetComponent : public platform::ServiceComponent {};

}  // namespace gobble
