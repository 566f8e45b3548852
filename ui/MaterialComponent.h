#pragma once
// Loads and caches materials by name. Registered now so that GameEntry finds it; its operations
// come with the sprites and materials work.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class MaterialComponent : public platform::ServiceComponent {};

}  // namespace gobble
