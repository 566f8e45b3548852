/*
 * Routes ad requests to the provider children and reports each outcome through the caller's
 * callback. The constructor creates the mediation adapter, but the provider pointers stay null
 * until Initialize activates the children and finds them, so earlier requests end in LoadFailed
 * unless free rewards are on. Initialize also starts two coroutines, one showing the banner and
 * one sampling readiness. Update runs the active children and then feeds the overlay form.
 */
#include "ads/AdsComponent.h"

#include "ads/AnalyticsFormat.h"
#include "ads/MediationAds.h"
#include "ads/SDKComponent.h"
#include "ads/SdkConfigFile.h"
#include "core/GameEntry.h"
#include "pacing/TimeComponent.h"
#include "platform/engine/Log.h"

namespace gobble {

AdsComponent::AdsComponent() {
  auto adapter = std::make_unique<MediationAds>();
  // The plain pointer stays good after the move: `children` then owns the same object and nothing
  // here removes it.
  mediation = adapter.get();
  children.push_back(std::move(adapter));
}

AdsComponent::~AdsComponent() = default;

void AdsComponent::SetPlayProbe(std::shared_ptr<const PlayProbe> value) {
  // A null argument falls back to the default probe, because ShowPlayerLevel dereferences `probe`
  // without a check.
  probe = value != nullptr ? value : PlayProbe::Default();
  mediation->SetPlayProbe(probe);
}

void AdsComponent::Initialize() {
  // Setting the flag before any work keeps a second call from starting the coroutines again. With
  // forceDeleteAds the flag stays false, which also keeps Update from feeding the overlay.
  if (forceDeleteAds || initialized) return;
  initialized = true;
  if (!mediationSettings) {
    platform::AdMediationSettings fromFile;
    platform::AnalyticsSettings unused;
    SdkConfigFile::Load(fromFile, unused);
    mediationSettings = fromFile;
  }
  mediation->Configure(*mediationSettings);
  for (auto& child : children) child->Activate();
  // The first child that implements an interface keeps that role, and one child may fill all
  // three.
  for (auto& child : children) {
    if (adsReward == nullptr) adsReward = dynamic_cast<IAdsReward*>(child.get());
    if (adsInterstitial == nullptr) adsInterstitial = dynamic_cast<IAdsInterstitial*>(child.get());
    if (adsBanner == nullptr) adsBanner = dynamic_cast<IAdsBanner*>(child.get());
  }
  BannerRoutine(cts.Token()).Forget();
  ReadinessLoop(cts.Token()).Forget();
}

bool AdsComponent::IsInitialize() const {
  return initialized && mediation != nullptr && mediation->IsInitialize();
}

platform::Task<> AdsComponent::BannerRoutine(platform::CancellationToken token) {
  (void)token;
  co_await platform::Delay(kBannerFirstDelaySeconds);
  for (int i = 0; i < kBannerShows; ++i) {
    if (adsBanner != nullptr) adsBanner->ShowBanner();
    // Counts rounds, not banners seen: it rises even when no banner provider was found.
    ++bannerShown;
    co_await platform::Delay(kBannerIntervalSeconds);
  }
}

platform::Task<> AdsComponent::ReadinessLoop(platform::CancellationToken token) {
  (void)token;
  for (;;) {
    // Sampled before the first delay, then once per interval, so the stored answer can be up to a
    // second old.
    isAdsReady = adsReward != nullptr && adsReward->RewardAdReady();
    co_await platform::Delay(kReadinessSeconds);
  }
}

void AdsComponent::OpenRewardAd(const AdsEventInfo& eventInfo, CallbackRewardAd callback) {
  // Tested before anything else, so free rewards work even when ads were never initialised.
  if (isFreeRewardAds) {
    if (callback) callback(AdState::PlayComplete);
    return;
  }
  SDKComponent* analytics = GameEntry::SDK();
  // Asks the provider again instead of using `isAdsReady`, which may be out of date by now.
  if (adsReward != nullptr && adsReward->RewardAdReady()) {
    if (analytics != nullptr)
      analytics->MissionCustom("激励广告逻辑调用",
                               {{"Level", AnalyticsFormat::Level5(ShowPlayerLevel())}});
    // From here the provider holds the callback; the return keeps LoadFailed from being answered
    // as well.
    adsReward->PlayRewardAd(eventInfo, std::move(callback));
    return;
  }
  if (analytics != nullptr)
    analytics->FireAdsEvent(platform::AdAction::FailedShow, platform::AdType::RewardedVideo,
                            eventInfo.Location);
  if (callback) callback(AdState::LoadFailed);
}

void AdsComponent::OpenInterstitialAd(const AdsEventInfo& eventInfo,
                                      CallbackInterstitialAd callback, bool isLogic) {
  SDKComponent* analytics = GameEntry::SDK();
  // Reported before the readiness check, unlike the rewarded path, so logic calls that end in
  // LoadFailed are counted too.
  if (isLogic && analytics != nullptr)
    analytics->MissionCustom("插屏广告逻辑调用",
                             {{"Level", AnalyticsFormat::Level5(ShowPlayerLevel())}});
  if (adsInterstitial != nullptr && adsInterstitial->InterstitialAdReady()) {
    adsInterstitial->PlayInterstitialAd(eventInfo, std::move(callback));
    return;
  }
  if (analytics != nullptr)
    analytics->FireAdsEvent(platform::AdAction::FailedShow, platform::AdType::Interstitial,
                            eventInfo.Location);
  if (callback) callback(AdState::LoadFailed);
}

void AdsComponent::ZeroInterstitialFlowTime() {
  if (TimeComponent* time = GameEntry::Time()) time->ZeroCurrentAdSeconds();
}

const platform::AdOverlayState& AdsComponent::Overlay() const {
  return mediation->Sdk().Overlay();
}

// `kind` is an empty text while no ad shows, and an outcome that is not forced becomes null, so
// the set of keys is the same in every dump.
nlohmann::json AdsComponent::DumpState() const {
  const platform::AdOverlayState& overlay = Overlay();
  const platform::AdMediationSdk& sdk = mediation->Sdk();
  auto forced = [&sdk](platform::AdUnitKind kind) {
    const std::optional<platform::AdOutcome> outcome = sdk.ForcedOutcome(kind);
    return outcome ? nlohmann::json(platform::ToString(*outcome)) : nlohmann::json(nullptr);
  };
  return {{"initialised", IsInitialize()},
          {"adsReady", isAdsReady},
          {"freeReward", isFreeRewardAds},
          {"paused", mediation->IsPaused()},
          {"overlay",
           {{"showing", overlay.showing},
            {"kind", overlay.showing ? platform::ToString(overlay.kind) : ""},
            {"secondsLeft", overlay.secondsLeft},
            {"closable", overlay.closable},
            {"banner", overlay.bannerVisible}}},
          {"forced",
           {{"rewarded", forced(platform::AdUnitKind::Rewarded)},
            {"interstitial", forced(platform::AdUnitKind::Interstitial)}}}};
}

void AdsComponent::Update(float elapsed, float realElapsed) {
  for (auto& child : children)
    if (child->IsActive()) child->Update(elapsed, realElapsed);
  // Comes after the children so that the form gets the overlay state as their updates left it this
  // frame.
  if (initialized) overlayView.Update(Overlay());
}

void AdsComponent::Shutdown() {
  cts.Cancel();
  overlayView.Reset();
  for (auto& child : children) child->Shutdown();
}

}  // namespace gobble
