#pragma once
// The visual theme of the loading and play cameras. Registered now so that GameEntry finds it; its
// operations come with the theme work.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class ThemeComponent : public platform::ServiceComponent {};

}  // namespace gobble
