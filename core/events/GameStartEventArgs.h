#pragma once
// Announces that play starts or resumes. Pooled; carries nothing.
#include "platform/framework/EventPool.h"
#include "platform/framework/ReferencePool.h"

namespace gobble {

class GameStartEventArgs : public platform::EventArgsOf<GameStartEventArgs> {
 public:
  static GameStartEventArgs* Create() {
    return platform::ReferencePool::Acquire<GameStartEventArgs>();
  }
  void Clear() override {}
};

}  // namespace gobble
