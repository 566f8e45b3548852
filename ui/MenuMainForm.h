#pragma once
// The title menu. At open it hides the splash and, while the data node "Game.SkipMenu" is true,
// starts play at once and closes itself without a fade, so that play starts without the menu.
// Its buttons start play (with "Operate_PlayGame"), open the skin chooser, the settings and the
// upgrades; PlayMusic starts the music loop once; the menu calls it when it opens (also when it is
// skipped straight into play), and the layout may bind it to a control.
#include "ui/UGuiForm.h"

#include <string_view>

namespace gobble {

class MenuMainForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "MenuMainForm";
  std::string_view TypeName() const override { return kTypeName; }

  void OnStartButtonClick();
  void OnChooseSkinButtonClick();
  void OnSettingButtonClick();
  void OnUpgradeButtonClick();
  void PlayMusic();

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnOpen(const platform::UserData& userData) override;
};

}  // namespace gobble
