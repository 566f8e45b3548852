#pragma once
// The web-request service of the framework (HTTP requests). The game sends none; registered for
// completeness, with no state.
#include "platform/framework/ServiceComponent.h"

namespace platform {

class WebRequestService : public ServiceComponent {};

}  // namespace platform
