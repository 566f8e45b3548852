#pragma once
// Ends a level: stops play, blocks input and opens the result form. Registered now so that
// GameEntry finds it; its state and operations come with the level and result work.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class SettleComponent : public platform::ServiceComponent {};

}  // namespace gobble
