#pragma once
// The download service of the framework. The game downloads nothing, so it holds no state and
// offers no operations; it is registered so that every framework service has its place on the root
// object.
#include "platform/framework/ServiceComponent.h"

namespace platform {

class DownloadService : public ServiceComponent {};

}  // namespace platform
