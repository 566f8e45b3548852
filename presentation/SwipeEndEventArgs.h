#pragma once
// Announces a recognised swipe: its direction as an angle in degrees, 0 for a swipe to the
// right, 90 for one whose vertical distance is negative (downwards on screen). Pooled.
#include "platform/framework/PooledEventArgs.h"

namespace gobble {

struct SwipeEndFields {
  float Angle = 0.0f;
};
class SwipeEndEventArgs : public platform::PooledEventArgs<SwipeEndEventArgs, SwipeEndFields> {};

}  // namespace gobble
