#pragma once
// The running game and its mode (started, ended, the hero). Registered now so that GameEntry finds
// it; its state and operations come with the game-state work.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class GameComponent : public platform::ServiceComponent {};

}  // namespace gobble
