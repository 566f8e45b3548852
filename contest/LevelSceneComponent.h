#pragma once
// Starts play once a level scene has loaded. Registered now so that GameEntry finds it; its
// operations come with the level work.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class LevelSceneComponent : public platform::ServiceComponent {};

}  // namespace gobble
