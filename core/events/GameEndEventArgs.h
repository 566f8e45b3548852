#pragma once
// Announces that play ends or is suspended. Pooled; carries nothing.
#include "platform/framework/PooledEventArgs.h"

namespace gobble {

struct GameEndFields {};
class GameEndEventArgs : public platform::PooledEventArgs<GameEndEventArgs, GameEndFields> {};

}  // namespace gobble
