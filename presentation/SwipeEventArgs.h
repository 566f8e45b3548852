#pragma once
// The state of a swipe in progress. Pooled.
#include "platform/framework/PooledEventArgs.h"
#include "platform/input/SwipeRecognizer.h"

namespace gobble {

struct SwipeFields {
  platform::GestureState SwipeState = platform::GestureState::Possible;
};
class SwipeEventArgs : public platform::PooledEventArgs<SwipeEventArgs, SwipeFields> {};

}  // namespace gobble
