#pragma once
// Announces that play starts or resumes. Pooled; carries nothing.
#include "platform/framework/PooledEventArgs.h"

namespace gobble {

struct GameStartFields {};
class GameStartEventArgs : public platform::PooledEventArgs<GameStartEventArgs, GameStartFields> {};

}  // namespace gobble
