#pragma once
// What the two result forms share: the amount from "Kcal.Temp" shown in short notation, the
// offer to double it for a rewarded ad, the payout that flies the kcal to the HUD's bar, and a
// new hero for the main scene 1.5 s after the open.
//
// Promises:
// - "Kcal.Temp" missing or negative at open: a Warning, 0 shown, and nothing paid;
// - a completed double ad writes twice the amount to "Kcal.Temp" and pays; any other answer
//   changes nothing and the form stays open;
// - the payout (GetKcalAndContinue) reads "Kcal.Temp" again, flies the kcal from baseKcalPos
//   to "UI.KcalFlyEndPos", plays a light haptic, closes this form, opens the HUD and adds the
//   amount with AddKcalAsync(amount, 60, 5), which saves at once. It pays at most once per
//   open: whichever of the base button and a completed ad comes first pays, and an ad answer
//   after that (or after the form closed) pays nothing;
// - the open closes the settlement's input mask, and the hand-back to the HUD clears the
//   settlement, so the HUD's skip works again.
#include "ads/AdState.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/uikit/UiText.h"
#include "ui/UGuiForm.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gobble {

class ResultForm : public UGuiForm {
 public:
  static constexpr int32_t kFlyFrames = 60;
  static constexpr int32_t kFlyInvokeFrames = 5;
  static constexpr float kShowHeroSeconds = 1.5f;

  ResultForm() = default;

  void OnGetMultipleKcalButtonClick();
  void OnGetMultipleCoinCallback(AdState adState);

  int64_t BaseKcal() const { return baseKcal; }
  bool Paid() const { return paid; }

  // Layout fields, listed in each result form's kLayoutFields ("baseKcalText", "baseKcalPos").
  platform::ComponentHandle<platform::UiText> baseKcalText;
  platform::ObjectHandle baseKcalPos;

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  // "SuccessKcalDouble" / "FailedKcalDouble" and "Rew_SuccessKcalDouble" / "Rew_FailedKcalDouble".
  virtual std::string_view DoubleEventName() const = 0;
  virtual std::string_view DoubleAdLocation() const = 0;

  void GetKcalAndContinue(platform::ObjectHandle startPos);
  // Sends a custom analytics event with the "Level" parameter (the level padded to 5).
  static void SendLevelEvent(std::string_view name);
  static int32_t ShowPlayerLevel();
  // Opens the HUD afresh (closing it at once first if it is still open).
  static void ReopenMainForm();
  static std::string LevelParam();

  int64_t baseKcal = 0;
  bool paid = false;

 private:
  static platform::Task<> ShowHero(platform::ComponentHandle<ResultForm> self, int serial);
  static int64_t ReadKcalTemp(bool warn);
};

}  // namespace gobble
