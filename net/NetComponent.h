#pragma once
// The network check's service, registered so that GameEntry holds it. It keeps no state and samples
// nothing.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class NetComponent : public platform::ServiceComponent {};

}  // namespace gobble
