#pragma once
// The look of the main camera between scenes and in play (a solid black background while the
// menu and scene changes show, the sky in play), and the level themes: the fog colour of the
// level scene and, for theme 3, the table decorations.
#include "platform/framework/ServiceComponent.h"

#include <cstdint>

namespace gobble {

class ThemeComponent : public platform::ServiceComponent {
 public:
  static constexpr int kDecorationsTypeId = 60001;

  // The main camera clears to solid black.
  void SetLoadingCamera();
  // The main camera clears to the sky.
  void SetGamingCamera();
  // The level's theme index (0 without a level component).
  int32_t GetCurrentTheme() const;
  // Applies the current theme (ApplyTheme of GetCurrentTheme).
  void SetTheme();
  // Fog "#70D6FF" for 1 and 3, "#BDECFF" for 2, and for 3 the decorations entity at the base
  // point. Any other theme logs the error "THEME" and changes nothing.
  void ApplyTheme(int32_t theme);
};

}  // namespace gobble
