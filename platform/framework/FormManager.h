#pragma once
// Opens, closes and pools UI forms by asset in UI groups with depth and pause rules. Registered now
// so that the registry holds it; its operations are filled in by the world and screens work.
#include "platform/framework/ServiceComponent.h"

namespace platform {

class FormManager : public ServiceComponent {};

}  // namespace platform
