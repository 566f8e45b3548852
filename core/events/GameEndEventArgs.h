#pragma once
// Announces that play ends or is suspended. Pooled; carries nothing.
#include "platform/framework/EventPool.h"
#include "platform/framework/ReferencePool.h"

namespace gobble {

class GameEndEventArgs : public platform::EventArgsOf<GameEndEventArgs> {
 public:
  static GameEndEventArgs* Create() { return platform::ReferencePool::Acquire<GameEndEventArgs>(); }
  void Clear() override {}
};

}  // namespace gobble
