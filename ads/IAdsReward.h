/*
 * Describes the steps of a rewarded-ad request, from the readiness check through playing to its
 * outcome and reports.
 */
#pragma once
// What the ads component needs of a rewarded-ad provider.
#include "ads/AdState.h"

namespace gobble {

class IAdsReward {
 public:
  virtual ~IAdsReward() = default;
  virtual bool RewardAdReady() const = 0;
  virtual void PlayRewardAd(const AdsEventInfo& eventInfo, CallbackRewardAd callback) = 0;
  // As the callback is a non-const reference, an implementation can clear the pending request
  // while it delivers the outcome.
  virtual void PlayRewardAdSuccess(const AdsEventInfo& eventInfo, CallbackRewardAd& callback) = 0;
  virtual void PlayRewardAdFailed(const AdsEventInfo& eventInfo, CallbackRewardAd& callback) = 0;
  virtual void PublishOpenRewardAdStartEvent(const AdsEventInfo& eventInfo) = 0;
  virtual void PublishOpenRewardAdSuccessEvent(const AdsEventInfo& eventInfo) = 0;
};

}  // namespace gobble
