#pragma once
// Loads sprite atlases and looks sprites up by name. Registered now so that GameEntry finds it; its
// operations come with the sprites and materials work.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class SpriteAtlasComponent : public platform::ServiceComponent {};

}  // namespace gobble
