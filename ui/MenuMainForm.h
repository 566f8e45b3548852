#pragma once
// The menu screen, as far as the scene chain needs it: when it opens it hides the splash and,
// while the data node "Game.SkipMenu" is true, starts play at once and closes itself; its start
// button starts play. The rest of the menu comes with the menu screen work.
#include "ui/UGuiForm.h"

#include <string_view>

namespace gobble {

class MenuMainForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "MenuMainForm";
  std::string_view TypeName() const override { return kTypeName; }

  void OnStartButtonClick();

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  static void StartGame();
};

}  // namespace gobble
