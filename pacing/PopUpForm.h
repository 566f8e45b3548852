#pragma once
// Base of the pop-up forms (the full-kcal, sale, role-unlock and buff offers): while one is
// open the data node "Game.IsOpenPopUp" is true, which stops the eating loop and the pop-up
// scheduler.
//
// Promises:
// - At open (after the form base's open) the flag is set and the form's open event goes to
//   analytics with no parameters.
// - At close the flag is cleared before the form base's close; forms that end at a break
//   (PacesOnClose) first run the interstitial pacing check, whatever path closed them. A
//   shutdown, or a close with QuietClose as its user data, goes without it.
// - The flag is counted (PopUpComponent): it drops when the last open pop-up closes.
// Missing services (analytics, time keeping) are skipped with a Warning; nothing throws.
#include "ui/UGuiForm.h"

#include <cstdint>
#include <string_view>

namespace gobble {

class PopUpForm : public UGuiForm {
 public:
  // Runs the handler a button of the open main HUD is bound to (its sell button, say); false,
  // logged, when the HUD is not open or has no such button.
  static bool RunMainFormHandler(std::string_view handler);
  // The level the ad analytics of the offers report.
  static int32_t ShowPlayerLevel();

 protected:
  // "PopUp_Sell", "PopUp_AutoClick", ...
  virtual std::string_view OpenEventName() const = 0;
  virtual bool PacesOnClose() const { return false; }

  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  // A parameterless custom analytics event.
  static void SendEvent(std::string_view name);
  // Counts this form among the open pop-ups, or no longer; each form counts at most once.
  void SetOpenPopUp(bool open);

 private:
  bool countedOpen = false;
};

}  // namespace gobble
