#pragma once
// Loads and unloads scene assets beside the framework scene and announces load success, failure,
// progress and dependency assets. Registered now so that the registry holds it; its operations are
// filled in by the world and screens work.
#include "platform/framework/ServiceComponent.h"

namespace platform {

class SceneLoader : public ServiceComponent {};

}  // namespace platform
