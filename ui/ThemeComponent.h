#pragma once
// The look of the main camera between scenes and in play: a solid black background while the
// menu and scene changes show, the sky in play.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class ThemeComponent : public platform::ServiceComponent {
 public:
  // The main camera clears to solid black.
  void SetLoadingCamera();
  // The main camera clears to the sky.
  void SetGamingCamera();
};

}  // namespace gobble
