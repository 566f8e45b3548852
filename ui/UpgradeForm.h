#pragma once
// The upgrade screen: the hero's four upgrade tracks (eating speed, earning per bite, offline
// income, kcal capacity), each with its current value, the price of its next level and two
// ways to buy that level: coins or a rewarded ad.
//
// Promises:
// - Every open and every successful purchase refreshes all four tracks: the value at the
//   track's level (the eating speed shows twice the automatic bite's seconds; the earning
//   includes the double-kcal buff), the short number text of the price at that level, and the
//   coin button's look: buttonBgOffImg while the coins are below the price, buttonBgOnImg
//   otherwise. The coin buttons stay pressable either way.
// - A coin purchase needs the whole price and a track below its top level; it takes the
//   price, raises the level and, for the capacity track, reports "MaxKcalUpgrade_Coin" with
//   the new level. Anything short of that changes nothing.
// - An ad purchase raises the level only for a completed ad; at the top level nothing rises.
// - Closing it (not at shutdown) fires CloseUpgradeForm and then RefreshUIForm, so the HUD
//   recounts its upgrade badge.
// The two button looks are two colours of the same image.
#include "ads/AdState.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiText.h"
#include "ui/UGuiForm.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class ComponentFactory;
class FormFieldReader;
}  // namespace platform

namespace gobble {

class HeroComponent;

class UpgradeForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "UpgradeForm";
  std::string_view TypeName() const override { return kTypeName; }

  UpgradeForm() = default;

  static const FormFields<UpgradeForm> kLayoutFields;

  // Buttons (bound by name in the layout).
  void OnEatSecondUpgradeWithMoneyClick();
  void OnEatSecondUpgradeWithAdsClick();
  void OnEarningUpgradeWithMoneyClick();
  void OnEarningUpgradeWithAdsClick();
  void OnOfflineIncomeUpgradeWithMoneyClick();
  void OnOfflineIncomeUpgradeWithAdsClick();
  void OnMaxKcalUpgradeWithMoneyClick();
  void OnMaxKcalUpgradeWithAdsClick();

  // A track value as the form shows it: the invariant general format of a float, seven
  // significant digits at most, trailing zeros dropped, a "." whatever the locale, exponent
  // notation from 10^7 on (0.79999995f -> "0.8", 3.0f -> "3", 14463512.0f -> "1.446351E+07").
  static std::string FloatText(float value);

  // Layout fields.
  platform::ComponentHandle<platform::UiText> eatSecondValueText;
  platform::ComponentHandle<platform::UiText> earningValueText;
  platform::ComponentHandle<platform::UiText> offlineIncomeValueText;
  platform::ComponentHandle<platform::UiText> maxKcalValueText;
  platform::ComponentHandle<platform::UiText> eatSecondCoinText;
  platform::ComponentHandle<platform::UiText> earningCoinText;
  platform::ComponentHandle<platform::UiText> offlineIncomeCoinText;
  platform::ComponentHandle<platform::UiText> maxKcalCoinText;
  platform::ComponentHandle<platform::UiImage> eatSecondBgImg;
  platform::ComponentHandle<platform::UiImage> earningBgImg;
  platform::ComponentHandle<platform::UiImage> offlineIncomeBgImg;
  platform::ComponentHandle<platform::UiImage> maxKcalBgImg;
  // The coin button's looks: affordable, not affordable.
  glm::vec4 buttonBgOnImg{0.30f, 0.78f, 0.36f, 1.0f};
  glm::vec4 buttonBgOffImg{0.55f, 0.55f, 0.58f, 1.0f};

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  // The tracks in the order of the track numbers the Upgrade event carries, less one.
  enum class Track : uint8_t { EatSecond, Earning, OfflineIncome, MaxKcal };
  struct TrackOps;
  static TrackOps OpsOf(Track track);

  void Refresh();
  void RefreshTrack(const HeroComponent& hero, Track track, int64_t coins);
  void UpgradeWithMoney(Track track);
  void UpgradeWithAds(Track track, const char* location, void (UpgradeForm::*callback)(AdState));
  void UpgradeAfterAd(Track track, AdState adState);

  void OnEatSecondUpgradeCallback(AdState adState);
  void OnEarningUpgradeCallback(AdState adState);
  void OnOfflineIncomeUpgradeCallback(AdState adState);
  void OnMaxKcalUpgradeCallback(AdState adState);
};

// Registers both upgrade forms (this screen and the food offer pop-up) with the factory.
void RegisterUpgradeForms(platform::ComponentFactory& factory);

}  // namespace gobble
