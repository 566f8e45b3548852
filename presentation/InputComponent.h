#pragma once
// Condenses the touch screen into per-frame flags for the first finger, dropping touches that begin
// on UI. Registered now so that GameEntry finds it; its state and per-frame work come with the
// input and haptics work.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class InputComponent : public platform::ServiceComponent {};

}  // namespace gobble
