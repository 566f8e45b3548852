#pragma once
// The full-kcal pop-up: the hero can hold no more, so the player sells (through the main HUD's
// sell button), upgrades the capacity or closes. Its auto-close widget sells as the sell
// button would once its time is up.
//
// Analytics: "PopUp_MaxKcal" at open, then one of "PopUp_MaxKcal_Sell",
// "PopUp_MaxKcal_Upgrade", "PopUp_MaxKcal_Close", "PopUp_MaxKcal_AutoClose".
#include "pacing/PopUpForm.h"

#include <string_view>

namespace gobble {

class MaxKcalForm : public PopUpForm {
 public:
  static constexpr std::string_view kTypeName = "MaxKcalForm";
  std::string_view TypeName() const override { return kTypeName; }
  // The main HUD's sell button handler.
  static constexpr std::string_view kHudSellHandler = "OnSellButtonClick";

  void OnSellButtonClick();
  void OnUpgradeButtonClick();
  void OnCloseButtonClick();
  void OnAutoCloseEvent();

 protected:
  std::string_view OpenEventName() const override { return "PopUp_MaxKcal"; }
  void RegisterHandlers(platform::FormHandlers& handlers) override;
};

}  // namespace gobble
