#pragma once
// Announces a recognised swipe: its direction as an angle in degrees, 0 for a swipe to the
// right, 90 for one whose vertical distance is negative (downwards on screen). Pooled.
#include "platform/framework/EventPool.h"
#include "platform/framework/ReferencePool.h"

namespace gobble {

class SwipeEndEventArgs : public platform::EventArgsOf<SwipeEndEventArgs> {
 public:
  static SwipeEndEventArgs* Create(float angle) {
    auto* args = platform::ReferencePool::Acquire<SwipeEndEventArgs>();
    args->Angle = angle;
    return args;
  }
  void Clear() override { Angle = 0.0f; }

  float Angle = 0.0f;
};

}  // namespace gobble
