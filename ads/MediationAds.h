#pragma once
// The game's ad provider: drives the ad mediation SDK's interstitial, rewarded and banner
// units and turns the SDK's notifications into AdState outcomes for the pending request.
//
// Promises:
// - It starts the SDK when activated (the ads component's initialisation) and, once the SDK
//   reports itself initialised, registers every listener, loads both full-screen units and
//   creates the transparent bottom banner; until then nothing is ready.
// - At most one request of each kind is pending; a new one replaces the stored callback.
//   Each pending callback is called at most once.
// - While a full-screen ad is displayed the time scale and the master volume are 0; every
//   path out of it (dismissed, reward, display failure, watchdog) sets both back to 1.
// - A failed load is retried after 2, 4, 8, ... seconds of game time; a load that succeeds
//   resets the back-off.
// - Watchdog: a request that gets no final notification within WatchdogSeconds() of real time
//   ends as failed (interstitial LoadFailed, rewarded CloseEarly) and the game resumes, so a
//   silent SDK never leaves the game paused or a form waiting for ever.
// - Every start and success is reported to analytics as the placement name + "_开始" /
//   "_成功" with the padded "Level", "Food_Int" / "Food_Rev", and the ad events.
#include "ads/AdsProvider.h"
#include "ads/IAdsBanner.h"
#include "ads/IAdsGDPR.h"
#include "ads/IAdsInterstitial.h"
#include "ads/IAdsReward.h"
#include "pacing/PlayProbe.h"
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/sdk/AdMediationSdk.h"

#include <cstdint>
#include <memory>

namespace gobble {

class MediationAds : public AdsProvider,
                     public IAdsReward,
                     public IAdsInterstitial,
                     public IAdsBanner,
                     public IAdsGDPR {
 public:
  // Extra real seconds granted beyond an ad's own countdown before the watchdog steps in.
  static constexpr double kWatchdogMarginSeconds = 30.0;
  // Back-off stops doubling here (2^30 s is already decades).
  static constexpr int kMaxBackOffExponent = 30;

  explicit MediationAds(platform::AdMediationSettings settings = {}, uint64_t seed = 1);

  // Replaces the settings (keys, unit ids, the stand-in's behaviour); before activation.
  void Configure(platform::AdMediationSettings value);
  const platform::AdMediationSettings& Settings() const { return settings; }
  platform::AdMediationSdk& Sdk() { return sdk; }
  const platform::AdMediationSdk& Sdk() const { return sdk; }
  void SetPlayProbe(std::shared_ptr<const PlayProbe> value) { probe = std::move(value); }

  bool IsInitialize() const { return isInitialize; }
  bool IsPaused() const { return paused; }
  int32_t InterstitialRetryAttempt() const { return interstitialRetryAttempt; }
  int32_t RewardedRetryAttempt() const { return rewardedRetryAttempt; }
  bool HasPendingInterstitial() const { return static_cast<bool>(tempInterstitialAdCallback); }
  bool HasPendingReward() const { return static_cast<bool>(tempRewardAdCallback); }
  double WatchdogSeconds() const;

  // IAdsReward
  bool RewardAdReady() const override;
  void PlayRewardAd(const AdsEventInfo& eventInfo, CallbackRewardAd callback) override;
  void PlayRewardAdSuccess(const AdsEventInfo& eventInfo, CallbackRewardAd& callback) override;
  void PlayRewardAdFailed(const AdsEventInfo& eventInfo, CallbackRewardAd& callback) override;
  void PublishOpenRewardAdStartEvent(const AdsEventInfo& eventInfo) override;
  void PublishOpenRewardAdSuccessEvent(const AdsEventInfo& eventInfo) override;

  // IAdsInterstitial
  bool InterstitialAdReady() const override;
  void PlayInterstitialAd(const AdsEventInfo& eventInfo, CallbackInterstitialAd callback) override;
  void PlayInterstitialAdSuccess(const AdsEventInfo& eventInfo,
                                 CallbackInterstitialAd& callback) override;
  void PlayInterstitialAdFailed(const AdsEventInfo& eventInfo,
                                CallbackInterstitialAd& callback) override;
  void PublishInterstitialAdStartEvent(const AdsEventInfo& eventInfo) override;
  void PublishInterstitialAdSuccessEvent(const AdsEventInfo& eventInfo) override;

  // IAdsBanner
  void ShowBanner() override;
  void DestroyBanner() override;

  // IAdsGDPR
  bool IsShowGdprButton() const override { return false; }
  void ShowGdprForm() override {}

  void Update(float elapsed, float realElapsed) override;
  void Shutdown() override;

 protected:
  void OnActivate() override;

 private:
  void OnSdkInitialized();
  void SetUpInterstitial();
  void SetUpRewarded();
  void SetUpBanner();
  void LoadInterstitial();
  void LoadRewarded();
  void ScheduleRetry(bool rewarded);
  platform::Task<> RetryLoad(platform::CancellationToken token, bool rewarded, double seconds);
  void Pause();
  void Resume();
  void ResetFlowTime();
  int32_t MaxUnlockFoodId() const;

  platform::AdMediationSettings settings;
  platform::AdMediationSdk sdk;
  std::shared_ptr<const PlayProbe> probe = PlayProbe::Default();

  int32_t interstitialRetryAttempt = 0;
  int32_t rewardedRetryAttempt = 0;
  bool isInitialize = false;
  bool paused = false;
  bool fullScreenShowing = false;
  CallbackInterstitialAd tempInterstitialAdCallback;
  AdsEventInfo tempInterstitialAdsEventInfo;
  CallbackRewardAd tempRewardAdCallback;
  AdsEventInfo tempRewardAdsEventInfo;
  // Real seconds each pending request has waited for its final notification; < 0: none.
  double interstitialWaited = -1.0;
  double rewardWaited = -1.0;
  platform::CancellationSource retryCts;
};

}  // namespace gobble
