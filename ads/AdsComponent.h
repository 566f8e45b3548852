#pragma once
// The one door through which the game asks for ads. A caller names the placement in an
// AdsEventInfo and learns the outcome through its callback; only PlayComplete grants.
//
// Promises:
// - Initialize (launch, once) activates the provider children (the mediation adapter), finds
//   the rewarded, interstitial and banner providers among them, and starts the readiness loop
//   (IsAdsReady sampled every second of game time) and the banner routine (shown at 2, 12,
//   ..., 92 s of game time). With forceDeleteAds it does nothing.
// - A request that cannot be served answers LoadFailed before the request returns and
//   reports a failed show; with the free-reward switch on, every rewarded request answers
//   PlayComplete at once and reports nothing.
// - The mediation settings are the ones the app sets before Initialize (the configuration
//   file overridden by the command line); without them Initialize reads the file.
#include "ads/AdOverlay.h"
#include "ads/AdState.h"
#include "ads/AdsProvider.h"
#include "ads/IAdsBanner.h"
#include "ads/IAdsInterstitial.h"
#include "ads/IAdsReward.h"
#include "pacing/PlayProbe.h"
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/SdkSettings.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace gobble {

class MediationAds;

class AdsComponent : public platform::ServiceComponent {
 public:
  static constexpr double kReadinessSeconds = 1.0;
  static constexpr double kBannerFirstDelaySeconds = 2.0;
  static constexpr double kBannerIntervalSeconds = 10.0;
  static constexpr int kBannerShows = 10;

  AdsComponent();
  ~AdsComponent() override;

  void SetAdMediationSettings(platform::AdMediationSettings settings) {
    mediationSettings = std::move(settings);
  }
  void SetPlayProbe(std::shared_ptr<const PlayProbe> value);
  // Set in the scene: initialisation then does nothing.
  void SetForceDeleteAds(bool on) { forceDeleteAds = on; }

  void Initialize();
  // True once the mediation adapter reports its SDK initialised.
  bool IsInitialize() const;

  void OpenRewardAd(const AdsEventInfo& eventInfo, CallbackRewardAd callback);
  void OpenInterstitialAd(const AdsEventInfo& eventInfo, CallbackInterstitialAd callback,
                          bool isLogic);
  // Resets the interstitial pacing timer (an ad has just run).
  void ZeroInterstitialFlowTime();

  bool IsAdsReady() const { return isAdsReady; }
  bool IsFreeRewardAds() const { return isFreeRewardAds; }
  // The debug switch: rewarded requests succeed at once, without an ad.
  void SetFreeRewardAds(bool on) { isFreeRewardAds = on; }

  // The mediation adapter and what its SDK shows (the app draws it; the QA dump reads it).
  MediationAds& Mediation() { return *mediation; }
  const platform::AdOverlayState& Overlay() const;
  // The overlay form that draws it.
  const AdOverlay& OverlayView() const { return overlayView; }
  int BannerShowCount() const { return bannerShown; }
  // {"initialised", "adsReady", "freeReward", "paused", "overlay": {"showing", "kind",
  // "secondsLeft", "closable", "banner"}, "forced": {"rewarded", "interstitial"}} for the QA
  // dump (forced: the outcome every coming ad of that kind is made to have, or null).
  nlohmann::json DumpState() const;

  void Update(float elapsed, float realElapsed) override;
  void Shutdown() override;

 private:
  platform::Task<> BannerRoutine(platform::CancellationToken token);
  platform::Task<> ReadinessLoop(platform::CancellationToken token);
  int32_t ShowPlayerLevel() const { return probe->ShowPlayerLevel(); }

  std::vector<std::unique_ptr<AdsProvider>> children;
  MediationAds* mediation = nullptr;
  IAdsReward* adsReward = nullptr;
  IAdsInterstitial* adsInterstitial = nullptr;
  IAdsBanner* adsBanner = nullptr;
  std::shared_ptr<const PlayProbe> probe = PlayProbe::Default();
  std::optional<platform::AdMediationSettings> mediationSettings;
  platform::CancellationSource cts;
  bool forceDeleteAds = false;
  bool isFreeRewardAds = false;
  bool isAdsReady = false;
  bool initialized = false;
  int bannerShown = 0;
  AdOverlay overlayView;
};

}  // namespace gobble
