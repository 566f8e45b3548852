#pragma once
// The outcome of an ad request, the description of a request, and the callbacks that receive
// the outcome. Only PlayComplete grants a reward; callers ignore the other two.
#include <cstdint>
#include <functional>
#include <string>

namespace gobble {

enum class AdState : int32_t {
  LoadFailed = 0,    // no ad was ready, or the interstitial failed to display
  CloseEarly = 1,    // the rewarded ad was closed (or failed to display) before it paid out
  PlayComplete = 2,  // the interstitial was shown and dismissed, or the rewarded ad paid out
};

const char* ToString(AdState state);

// One request: the placement name (also the stem of its analytics events), the number
// reported with its analytics, and an item the game never sets.
struct AdsEventInfo {
  std::string Location;
  int32_t Level = 0;
  std::string Item;
};

using CallbackRewardAd = std::function<void(AdState)>;
using CallbackInterstitialAd = std::function<void(AdState)>;

}  // namespace gobble
