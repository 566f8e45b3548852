#pragma once
// The curtain over a scene change. It opens with the usual fade-in; the form that opens in the
// new scene (the main HUD) or the end procedure closes it with its closing effect, a fade-out.
// The curtain's artwork comes with the menu screen work.
#include "ui/UGuiForm.h"

#include <string_view>

namespace gobble {

class SceneChangeForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "SceneChangeForm";
  std::string_view TypeName() const override { return kTypeName; }

  // Fades the curtain out and closes it.
  void CloseWithEffect() { Close(false); }
};

}  // namespace gobble
