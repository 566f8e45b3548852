#include "ads/AdsComponent.h"

#include "platform/engine/Log.h"

namespace gobble {

void AdsComponent::Initialize() {
  if (forceDeleteAds) return;
  // The providers (rewarded, interstitial, banner) are the mediation adapter's; none is
  // attached yet, so there is nothing to activate, no readiness to sample and no banner.
  platform::Log::Info("No ad provider is attached; ads are not available.");
}

}  // namespace gobble
