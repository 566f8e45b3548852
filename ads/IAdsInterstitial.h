/*
 * Splits an interstitial request into asking, playing, ending and reporting, so that a provider
 * can route each outcome through a separate step.
 */
#pragma once
// What the ads component needs of an interstitial provider.
#include "ads/AdState.h"

namespace gobble {

class IAdsInterstitial {
 public:
  virtual ~IAdsInterstitial() = default;
  virtual bool InterstitialAdReady() const = 0;
  virtual void PlayInterstitialAd(const AdsEventInfo& eventInfo,
                                  CallbackInterstitialAd callback) = 0;
  // The callback comes by non-const reference so that the implementer can empty the caller's
  // stored copy, which keeps one request from being answered twice.
  virtual void PlayInterstitialAdSuccess(const AdsEventInfo& eventInfo,
                                         CallbackInterstitialAd& callback) = 0;
  virtual void PlayInterstitialAdFailed(const AdsEventInfo& eventInfo,
                                        CallbackInterstitialAd& callback) = 0;
  virtual void PublishInterstitialAdStartEvent(const AdsEventInfo& eventInfo) = 0;
  virtual void PublishInterstitialAdSuccessEvent(const AdsEventInfo& eventInfo) = 0;
};

}  // namespace gobble
