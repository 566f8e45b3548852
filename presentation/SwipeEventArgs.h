#pragma once
// The state of a swipe in progress. Declared for listeners; nothing fires it yet. Pooled.
#include "platform/framework/EventPool.h"
#include "platform/framework/ReferencePool.h"
#include "platform/input/SwipeRecognizer.h"

namespace gobble {

class SwipeEventArgs : public platform::EventArgsOf<SwipeEventArgs> {
 public:
  static SwipeEventArgs* Create(platform::GestureState state) {
    auto* args = platform::ReferencePool::Acquire<SwipeEventArgs>();
    args->SwipeState = state;
    return args;
  }
  void Clear() override { SwipeState = platform::GestureState::Possible; }

  platform::GestureState SwipeState = platform::GestureState::Possible;
};

}  // namespace gobble
