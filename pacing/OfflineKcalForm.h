#pragma once
// The offline-income offer: the kcal the hero earned while the player was away, taken as
// they are (followed by an interstitial, "Int_OfflineKcalBase") or tripled after a rewarded
// ad ("Rew_OfflineKcalMul"). It shows the amount (" KCAL") and how long the player was away.
//
// Promises:
// - It opens with an OfflineKcalFormData; opened without one it warns and offers nothing.
// - While open "Game.IsOpenPopUp" is true; it sends "PopUp_OfflineKcal" at open.
// - Taking the base amount collects it, sends "OfflineKcalBase", then asks for the
//   interstitial at once (no pacing check). The tripled amount is collected only on
//   PlayComplete; an ad closed early, failed or not ready leaves the form open and pays
//   nothing.
// - Collecting: the kcal flight from kcalPos to "UI.KcalFlyEndPos", a light haptic, the close
//   with fade, and the balance grows at once by the amount (counted up on screen over 60
//   frames). The offer pays at most once: a second press during the fade, or an ad answer
//   arriving after the base amount was taken or the form has gone, pays nothing.
#include "ads/AdState.h"
#include "pacing/OfflineKcalFormData.h"
#include "pacing/PopUpForm.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/uikit/UiText.h"

#include <string>
#include <string_view>

namespace platform {
class LocalizationManager;
}

namespace gobble {

class OfflineKcalForm : public PopUpForm {
 public:
  static constexpr std::string_view kTypeName = "OfflineKcalForm";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr int64_t kMultiple = 3;
  static constexpr int32_t kCountUpFrames = 60;
  static constexpr int32_t kCountUpDelayFrames = 5;

  void OnGetBaseKcalButtonClick();
  void OnGetMultipleKcalButtonClick();
  void OnGetMultipleKcalCallback(AdState adState);

  const OfflineKcalFormData& Data() const { return data; }
  bool IsCollected() const { return collected; }

  // How long the player was away, in the player's language: "2 h 14 min", "45 min",
  // "3 d 5 h", "under a minute" (whole minutes, hours and days, rounded down).
  static std::string AwayText(double minutes, const platform::LocalizationManager* localization);

  platform::ComponentHandle<platform::UiText> kcalText;
  platform::ComponentHandle<platform::UiText> awayText;
  platform::ObjectHandle kcalPos;
  static const FormFields<OfflineKcalForm> kLayoutFields;

 protected:
  std::string_view OpenEventName() const override { return "PopUp_OfflineKcal"; }
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  void CollectKcal(int64_t amount);

  OfflineKcalFormData data;
  bool collected = false;
};

}  // namespace gobble
