/*
 * Carries one interstitial and one rewarded request at a time from the caller to the mediation SDK
 * and back. Activation starts the SDK, whose initialised notification installs the listeners and
 * begins loading. A Play call stores the callback and event info, sets a wait counter to 0 and
 * shows the ad if one is ready. The request then ends through a listener or through the time limit
 * in Update, whichever comes first: both go through the same Success and Failed steps, which empty
 * the stored callback, so a later notification finds nothing to call. The fullScreenShowing flag
 * is shared by both kinds and decides whether Resume may act.
 */
#include "ads/MediationAds.h"

#include "ads/AdsComponent.h"
#include "ads/AnalyticsFormat.h"
#include "ads/SDKComponent.h"
#include "core/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gobble {

using platform::Log;

// The settings member is declared before sdk, so it is copied from value before value is moved
// away. Swapping the two members in the class would leave settings copied from a moved-from
// object.
MediationAds::MediationAds(platform::AdMediationSettings value, uint64_t seed)
    : settings(value), sdk(std::move(value), seed) {}

// Two copies are kept and must agree: unit ids and the SDK key are read from settings, the ad
// durations from the SDK's own copy. The copy has to come before the move.
void MediationAds::Configure(platform::AdMediationSettings value) {
  settings = value;
  sdk.Settings() = std::move(value);
}

// One limit serves both kinds, taken from the longer countdown: with 30 s rewarded and 5 s
// interstitial, both wait up to 30 + 30 = 60 s.
double MediationAds::WatchdogSeconds() const {
  const platform::AdMediationSettings& s = sdk.Settings();
  return std::max(s.rewardedSeconds, s.interstitialSeconds) + kWatchdogMarginSeconds;
}

void MediationAds::OnActivate() {
  // Set before InitializeSdk, so the notification finds its handler however soon it comes.
  sdk.SetOnSdkInitialized([this] { OnSdkInitialized(); });
  sdk.SetSdkKey(settings.sdkKey);
  sdk.InitializeSdk();
}

void MediationAds::OnSdkInitialized() {
  SetUpInterstitial();
  SetUpRewarded();
  SetUpBanner();
  // Set last: RewardAdReady and InterstitialAdReady answer false until the listeners are in place.
  isInitialize = true;
}

void MediationAds::SetUpInterstitial() {
  platform::AdMediationSdk::InterstitialListeners on;
  on.onLoaded = [this](const std::string&, const platform::AdInfo&) {
    Log::Info("Interstitial loaded");
    interstitialRetryAttempt = 0;
  };
  // A failed load does not end a pending request; only a display outcome or the time limit in
  // Update does that.
  on.onLoadFailed = [this](const std::string&, const platform::AdError& error) {
    Log::Info("Interstitial failed to load with error code: {}", error.ToString());
    ScheduleRetry(false);
    Resume();
  };
  on.onDisplayFailed = [this](const std::string&, const platform::AdError& error,
                              const platform::AdInfo&) {
    PlayInterstitialAdFailed(tempInterstitialAdsEventInfo, tempInterstitialAdCallback);
    Log::Info("Interstitial failed to display with error code: {}", error.ToString());
    LoadInterstitial();
    // Must be cleared before Resume, which returns early while the flag is set and would leave the
    // game at speed 0.
    fullScreenShowing = false;
    Resume();
  };
  on.onHidden = [this](const std::string&, const platform::AdInfo&) {
    PlayInterstitialAdSuccess(tempInterstitialAdsEventInfo, tempInterstitialAdCallback);
    Log::Info("Interstitial dismissed");
    LoadInterstitial();
    fullScreenShowing = false;
    Resume();
  };
  on.onDisplayed = [this](const std::string&, const platform::AdInfo&) {
    fullScreenShowing = true;
    Pause();
  };
  sdk.SetInterstitialListeners(std::move(on));
  LoadInterstitial();
}

void MediationAds::SetUpRewarded() {
  platform::AdMediationSdk::RewardedListeners on;
  on.onLoaded = [this](const std::string&, const platform::AdInfo&) {
    Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
  };
  on.onLoadFailed = [this](const std::string&, const platform::AdError& error) {
    Log::Info("Rewarded ad failed to load with error code: {}", error.ToString());
    ScheduleRetry(true);
    Resume();
  };
  on.onDisplayFailed = [this](const std::string&, const platform::AdError& error,
                              const platform::AdInfo&) {
    PlayRewardAdFailed(tempRewardAdsEventInfo, tempRewardAdCallback);
    Log::Info("Rewarded ad failed to display with error code: {}", error.ToString());
    LoadRewarded();
    fullScreenShowing = false;
    Resume();
  };
  on.onDisplayed = [this](const std::string&, const platform::AdInfo&) {
    Log::Info("Rewarded ad displayed");
    fullScreenShowing = true;
    Pause();
  };
  on.onClicked = [](const std::string&, const platform::AdInfo&) {
    Log::Info("Rewarded ad clicked");
  };
  on.onHidden = [this](const std::string&, const platform::AdInfo&) {
    // After a reward the pending callback is already cleared and this does nothing.
    PlayRewardAdFailed(tempRewardAdsEventInfo, tempRewardAdCallback);
    Log::Info("Rewarded ad dismissed");
    LoadRewarded();
    fullScreenShowing = false;
    Resume();
  };
  on.onRewardReceived = [this](const std::string&, const platform::AdReward&,
                               const platform::AdInfo&) {
    // This empties the pending callback, so the dismissal that follows cannot also report
    // CloseEarly. The next load is left to that dismissal.
    PlayRewardAdSuccess(tempRewardAdsEventInfo, tempRewardAdCallback);
    Log::Info("Rewarded ad received reward");
    fullScreenShowing = false;
    Resume();
  };
  sdk.SetRewardedListeners(std::move(on));
  LoadRewarded();
}

void MediationAds::SetUpBanner() {
  sdk.CreateBanner(settings.bannerUnitId);
  sdk.SetBannerBackgroundColor(settings.bannerUnitId, 1.0f, 1.0f, 1.0f, 0.0f);
}

void MediationAds::LoadInterstitial() {
  sdk.LoadInterstitial(settings.interstitialUnitId);
}
void MediationAds::LoadRewarded() {
  sdk.LoadRewardedAd(settings.rewardedUnitId);
}

// Each kind has its own counter, raised before the delay is computed: the first failure waits 2^1
// = 2 s, the third 2^3 = 8 s. The exponent is capped at kMaxBackOffExponent, and the counter stops
// at the int32_t maximum because going past it would be signed overflow.
void MediationAds::ScheduleRetry(bool rewarded) {
  int32_t& attempt = rewarded ? rewardedRetryAttempt : interstitialRetryAttempt;
  if (attempt < std::numeric_limits<int32_t>::max()) ++attempt;
  const double seconds = std::ldexp(1.0, std::min<int32_t>(attempt, kMaxBackOffExponent));
  RetryLoad(retryCts.Token(), rewarded, seconds).Forget();
}

// Waits, then asks for the one kind that failed. If that load fails too, its listener schedules
// the next retry, so the chain goes on until a load succeeds.
platform::Task<> MediationAds::RetryLoad(platform::CancellationToken token, bool rewarded,
                                         double seconds) {
  (void)token;
  co_await platform::Delay(seconds);
  if (rewarded)
    LoadRewarded();
  else
    LoadInterstitial();
}

// Writes fixed values and remembers no earlier ones, so repeated calls are harmless, but Resume
// puts speed and volume at 1 whatever they were before. Either service may be absent.
void MediationAds::Pause() {
  paused = true;
  if (platform::BaseComponent* base = GameEntry::Base()) base->SetGameSpeed(0.0f);
  if (platform::SoundManager* sound = GameEntry::Sound()) sound->SetMasterVolume(0.0f);
}

void MediationAds::Resume() {
  // A load failing while the other kind of ad is on screen must not wake the game under it.
  if (fullScreenShowing) return;
  paused = false;
  if (platform::BaseComponent* base = GameEntry::Base()) base->SetGameSpeed(1.0f);
  if (platform::SoundManager* sound = GameEntry::Sound()) sound->SetMasterVolume(1.0f);
}

void MediationAds::ResetFlowTime() {
  if (AdsComponent* ads = GameEntry::Ads()) ads->ZeroInterstitialFlowTime();
}

// The probe is used without a null check, so SetPlayProbe must be given a real object; until then
// PlayProbe::Default() serves.
int32_t MediationAds::MaxUnlockFoodId() const {
  return probe->MaxUnlockFoodId();
}

bool MediationAds::RewardAdReady() const {
  return isInitialize && sdk.IsRewardedAdReady(settings.rewardedUnitId);
}

bool MediationAds::InterstitialAdReady() const {
  return isInitialize && sdk.IsInterstitialReady(settings.interstitialUnitId);
}

// The callback, event info and wait counter are stored before the ad is shown, so a notification
// raised during the show call already finds the request. With no ad ready nothing is shown, and a
// load finishing later does not show one either: the request stays pending until Update times it
// out as CloseEarly.
void MediationAds::PlayRewardAd(const AdsEventInfo& eventInfo, CallbackRewardAd callback) {
  tempRewardAdCallback = std::move(callback);
  tempRewardAdsEventInfo = eventInfo;
  rewardWaited = 0.0;
  PublishOpenRewardAdStartEvent(eventInfo);
  if (sdk.IsRewardedAdReady(settings.rewardedUnitId)) sdk.ShowRewardedAd(settings.rewardedUnitId);
}

void MediationAds::PlayInterstitialAd(const AdsEventInfo& eventInfo,
                                      CallbackInterstitialAd callback) {
  tempInterstitialAdCallback = std::move(callback);
  tempInterstitialAdsEventInfo = eventInfo;
  interstitialWaited = 0.0;
  PublishInterstitialAdStartEvent(eventInfo);
  if (sdk.IsInterstitialReady(settings.interstitialUnitId))
    sdk.ShowInterstitial(settings.interstitialUnitId);
}

// The steps take the callback out before calling it, so that a callback that asks for the
// next ad at once has its own request kept.
void MediationAds::PlayRewardAdSuccess(const AdsEventInfo& eventInfo, CallbackRewardAd& callback) {
  if (!callback) return;
  // The listeners pass tempRewardAdsEventInfo by reference, and a callback that starts another ad
  // overwrites it. The copy keeps the success report below on the ad that was actually watched.
  const AdsEventInfo info = eventInfo;
  CallbackRewardAd call = std::move(callback);
  // A move does not promise to leave the source empty, and emptiness is what marks the request as
  // finished.
  callback = nullptr;
  // Stops the wait before the callback runs; a new request made inside it sets the counter back to
  // 0.
  rewardWaited = -1.0;
  // The ad has run: the pacing starts over before the caller hears of it, since a caller that
  // closes its form at once reaches a break (the food offer does) and would otherwise be
  // shown an interstitial right after the rewarded ad.
  ResetFlowTime();
  call(AdState::PlayComplete);
  PublishOpenRewardAdSuccessEvent(info);
}

// Covers a display failure, a dismissal without reward and a timeout; the caller sees CloseEarly
// for all three. The pacing restarts here too, but no success is reported.
void MediationAds::PlayRewardAdFailed(const AdsEventInfo& eventInfo, CallbackRewardAd& callback) {
  (void)eventInfo;
  if (!callback) return;
  CallbackRewardAd call = std::move(callback);
  callback = nullptr;
  rewardWaited = -1.0;
  ResetFlowTime();
  call(AdState::CloseEarly);
}

void MediationAds::PlayInterstitialAdSuccess(const AdsEventInfo& eventInfo,
                                             CallbackInterstitialAd& callback) {
  if (!callback) return;
  const AdsEventInfo info = eventInfo;
  CallbackInterstitialAd call = std::move(callback);
  callback = nullptr;
  interstitialWaited = -1.0;
  // Reported before the callback, unlike the rewarded path. The report also resets the flow time,
  // so the caller already sees the pacing restarted.
  PublishInterstitialAdSuccessEvent(info);
  call(AdState::PlayComplete);
}

// Unlike a failed rewarded ad, this leaves the interstitial flow time running, as no ad was
// completed.
void MediationAds::PlayInterstitialAdFailed(const AdsEventInfo& eventInfo,
                                            CallbackInterstitialAd& callback) {
  (void)eventInfo;
  if (!callback) return;
  CallbackInterstitialAd call = std::move(callback);
  callback = nullptr;
  interstitialWaited = -1.0;
  call(AdState::LoadFailed);
}

// Called before the readiness check in PlayRewardAd, so it counts requests, including those for
// which no ad could be shown.
void MediationAds::PublishOpenRewardAdStartEvent(const AdsEventInfo& eventInfo) {
  SDKComponent* analytics = GameEntry::SDK();
  if (analytics == nullptr) return;
  analytics->MissionCustom(eventInfo.Location + "_开始",
                           {{"Level", AnalyticsFormat::Level5(eventInfo.Level)}});
  analytics->FireAdsEvent(platform::AdAction::Show, platform::AdType::RewardedVideo,
                          eventInfo.Location);
}

void MediationAds::PublishOpenRewardAdSuccessEvent(const AdsEventInfo& eventInfo) {
  if (SDKComponent* analytics = GameEntry::SDK()) {
    analytics->MissionCustom(eventInfo.Location + "_成功",
                             {{"Level", AnalyticsFormat::Level5(eventInfo.Level)}});
    analytics->MissionCustom("Food_Rev", {{"FoodId", AnalyticsFormat::Level5(MaxUnlockFoodId())}});
    analytics->FireAdsEvent(platform::AdAction::RewardReceived, platform::AdType::RewardedVideo,
                            eventInfo.Location);
  }
  // Outside the analytics check, so the pacing restarts even when there is no SDKComponent.
  ResetFlowTime();
}

void MediationAds::PublishInterstitialAdStartEvent(const AdsEventInfo& eventInfo) {
  SDKComponent* analytics = GameEntry::SDK();
  if (analytics == nullptr) return;
  analytics->MissionCustom(eventInfo.Location + "_开始",
                           {{"Level", AnalyticsFormat::Level5(eventInfo.Level)}});
  analytics->FireAdsEvent(platform::AdAction::Show, platform::AdType::Interstitial,
                          eventInfo.Location);
}

void MediationAds::PublishInterstitialAdSuccessEvent(const AdsEventInfo& eventInfo) {
  if (SDKComponent* analytics = GameEntry::SDK()) {
    analytics->MissionCustom(eventInfo.Location + "_成功",
                             {{"Level", AnalyticsFormat::Level5(eventInfo.Level)}});
    analytics->MissionCustom("Food_Int", {{"FoodId", AnalyticsFormat::Level5(MaxUnlockFoodId())}});
  }
  ResetFlowTime();
}

void MediationAds::ShowBanner() {
  sdk.ShowBanner(settings.bannerUnitId);
}
void MediationAds::DestroyBanner() {
  sdk.DestroyBanner(settings.bannerUnitId);
}

void MediationAds::Update(float elapsed, float realElapsed) {
  (void)elapsed;
  // The SDK runs first, so an outcome it delivers in this frame ends the request before the time
  // limit is tested.
  sdk.Update(realElapsed);
  const double real = std::max(0.0f, realElapsed);
  const double limit = WatchdogSeconds();
  // A negative counter means no request and is not advanced. The limit must be exceeded, not just
  // reached: with a limit of 60 and frames of 0.25 s, a wait of 59.75 becomes 60.0 and goes on,
  // and 60.25 ends it.
  if (interstitialWaited >= 0.0 && (interstitialWaited += real) > limit) {
    Log::Warning("The interstitial gave no outcome within {} s; it counts as failed.", limit);
    PlayInterstitialAdFailed(tempInterstitialAdsEventInfo, tempInterstitialAdCallback);
    interstitialWaited = -1.0;
    fullScreenShowing = false;
    Resume();
    LoadInterstitial();
  }
  if (rewardWaited >= 0.0 && (rewardWaited += real) > limit) {
    Log::Warning("The rewarded ad gave no outcome within {} s; it counts as closed early.", limit);
    PlayRewardAdFailed(tempRewardAdsEventInfo, tempRewardAdCallback);
    rewardWaited = -1.0;
    fullScreenShowing = false;
    Resume();
    LoadRewarded();
  }
}

// Pending callbacks are dropped without being called, so no caller receives an outcome during
// shutdown.
void MediationAds::Shutdown() {
  retryCts.Cancel();
  tempInterstitialAdCallback = nullptr;
  tempRewardAdCallback = nullptr;
}

}  // namespace gobble
