#pragma once
// The one door through which the game asks for ads.
//
// For now it holds only what needs no ad provider: Initialize runs once at launch and, with
// no provider attached (the mediation adapter comes with the ads work), finds none, so the
// component reports itself not initialised and no ad ready. The requests, the readiness
// loop and the banner routine come with the ads work.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class AdsComponent : public platform::ServiceComponent {
 public:
  void Initialize();
  // True once an ad provider reports its SDK initialised; never so without a provider.
  bool IsInitialize() const { return false; }
  bool IsAdsReady() const { return isAdsReady; }
  bool IsFreeRewardAds() const { return isFreeRewardAds; }
  // Set in the scene: initialisation then does nothing.
  void SetForceDeleteAds(bool on) { forceDeleteAds = on; }

 private:
  bool forceDeleteAds = false;
  bool isFreeRewardAds = false;
  bool isAdsReady = false;
};

}  // namespace gobble
