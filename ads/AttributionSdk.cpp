/*
 * Polls until ads are initialised, then connects the attribution service and, if that succeeds,
 * subscribes to impressions.
 */
#include "ads/AttributionSdk.h"

#include "ads/AdsComponent.h"
#include "core/GameEntry.h"

namespace gobble {
namespace {

bool AdsInitialised() {
  const AdsComponent* ads = GameEntry::Ads();
  return ads != nullptr && ads->IsInitialize();
}

}  // namespace

void AttributionSdk::Start() {
  ConnectWhenAdsReady(cts.Restart()).Forget();
}

platform::Task<> AttributionSdk::ConnectWhenAdsReady(platform::CancellationToken token) {
  (void)token;
  bool ready = AdsInitialised();
  // Counting starts at 1 because the first check is made above: 200 checks with 199 waits, about
  // 19.9 seconds.
  for (int check = 1; !ready && check < kAdsChecks; ++check) {
    co_await platform::Delay(kAdsCheckSeconds);
    ready = AdsInitialised();
  }
  if (!ready) co_return;
  if (service.Connect(attributionKey)) service.SubscribeImpressions();
}

void AttributionSdk::OnApplicationResume() {
  if (IsStarted()) service.Connect(attributionKey);
}

}  // namespace gobble
