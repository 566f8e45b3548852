// The local ad mediation: initialisation delay, load latency and fill, the card's countdown
// and close control, and each scripted outcome reaching the right listeners.
#include "platform/sdk/AdMediationSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::AdMediationSdk;
using platform::AdMediationSettings;
using platform::AdOutcome;
using platform::AdUnitKind;

// Runs the ad SDK in simulated time and checks which listeners fire, in which order, and what the
// overlay shows. Recorder owns an SDK whose listeners append their names to one list, and Run
// advances it in steps of a sixtieth of a second. Nothing reaches the listeners until Update is
// called, so each test acts, runs past the delay concerned and then compares the list. The usual
// order is to initialise, wait, load, wait and show; outcomes are scripted or forced before the
// load or show they should affect.
constexpr const char* kInt = "0123456789abcdef";
// Must differ from the interstitial id, because one test asks for a rewarded ad under the other id
// and expects it not to be ready.
constexpr const char* kRew = "fedcba9876543210";
constexpr float kStep = 1.0f / 60.0f;

// An SDK with every listener recording its name.
class Recorder {
 public:
  // The listeners capture this, so a Recorder has to stay where it was built: in a copy they would
  // still write to the first object's list.
  explicit Recorder(AdMediationSettings settings = {}) : sdk(settings, 3) {
    sdk.SetOnSdkInitialized([this] { seen.push_back("initialised"); });
    AdMediationSdk::InterstitialListeners i;
    i.onLoaded = [this](const std::string&, const platform::AdInfo&) {
      seen.push_back("i.loaded");
    };
    i.onLoadFailed = [this](const std::string&, const platform::AdError&) {
      seen.push_back("i.loadFailed");
    };
    i.onDisplayFailed = [this](const std::string&, const platform::AdError&,
                               const platform::AdInfo&) { seen.push_back("i.displayFailed"); };
    i.onDisplayed = [this](const std::string&, const platform::AdInfo&) {
      seen.push_back("i.displayed");
    };
    i.onHidden = [this](const std::string&, const platform::AdInfo&) {
      seen.push_back("i.hidden");
    };
    sdk.SetInterstitialListeners(i);
    AdMediationSdk::RewardedListeners r;
    r.onLoaded = [this](const std::string&, const platform::AdInfo&) {
      seen.push_back("r.loaded");
    };
    r.onLoadFailed = [this](const std::string&, const platform::AdError&) {
      seen.push_back("r.loadFailed");
    };
    r.onDisplayFailed = [this](const std::string&, const platform::AdError&,
                               const platform::AdInfo&) { seen.push_back("r.displayFailed"); };
    r.onDisplayed = [this](const std::string&, const platform::AdInfo&) {
      seen.push_back("r.displayed");
    };
    r.onClicked = [this](const std::string&, const platform::AdInfo&) {
      seen.push_back("r.clicked");
    };
    r.onHidden = [this](const std::string&, const platform::AdInfo&) {
      seen.push_back("r.hidden");
    };
    r.onRewardReceived = [this](const std::string&, const platform::AdReward&,
                                const platform::AdInfo&) { seen.push_back("r.reward"); };
    sdk.SetRewardedListeners(r);
    // Sets the key but does not initialise, so a test can still change the key or choose when the
    // delay starts.
    sdk.SetSdkKey("key");
  }

  void Run(double seconds) {
    // Rounds to the nearest whole step. As a float, kStep is slightly more than 1/60, so 0.4 /
    // kStep is just under 24 and plain truncation would run 23 updates instead of 24.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) sdk.Update(kStep);
  }
  // Leaves an ad of each kind ready when loads fill. The extra 0.05 s is three steps past each
  // delay, and the list is cleared last so that tests see only what follows.
  void InitAndLoad() {
    sdk.InitializeSdk();
    Run(sdk.Settings().initDelaySeconds + 0.05);
    sdk.LoadInterstitial(kInt);
    sdk.LoadRewardedAd(kRew);
    Run(sdk.Settings().loadLatencySeconds + 0.05);
    seen.clear();
  }

  AdMediationSdk sdk;
  std::vector<std::string> seen;
};

TEST(AdMediationSdk, InitialisesAfterItsDelayAndNeverWithoutAKey) {
  AdMediationSettings settings;
  settings.initDelaySeconds = 0.5;
  Recorder r(settings);
  r.sdk.InitializeSdk();
  // 24 steps reach 0.4 s, short of the 0.5 s delay; the next 9 bring it to 0.55 s.
  r.Run(0.4);
  EXPECT_FALSE(r.sdk.IsInitialized());
  r.Run(0.15);
  EXPECT_TRUE(r.sdk.IsInitialized());
  EXPECT_EQ(r.seen, std::vector<std::string>{"initialised"});

  Recorder keyless;
  // Replaces the key that the Recorder constructor has set, and has to come before InitializeSdk.
  keyless.sdk.SetSdkKey("");
  keyless.sdk.InitializeSdk();
  keyless.Run(2.0);
  EXPECT_FALSE(keyless.sdk.IsInitialized());
}

TEST(AdMediationSdk, LoadsAfterTheLatencyAndHonoursTheFillRate) {
  AdMediationSettings settings;
  settings.loadLatencySeconds = 1.0;
  Recorder full(settings);
  full.sdk.InitializeSdk();
  full.Run(1.0);
  full.sdk.LoadRewardedAd(kRew);
  // 54 steps make 0.9 s of the 1.0 s latency; 12 more make 1.1 s, and the ad is ready.
  full.Run(0.9);
  EXPECT_FALSE(full.sdk.IsRewardedAdReady(kRew));
  full.Run(0.2);
  EXPECT_TRUE(full.sdk.IsRewardedAdReady(kRew));
  EXPECT_FALSE(full.sdk.IsRewardedAdReady(kInt)) << "readiness is per unit id";

  // Affects only the Recorder built next, since the first one took its settings by value. With a
  // fill rate of zero, the load ends in onLoadFailed once the latency has passed.
  settings.fillRate = 0.0;
  Recorder empty(settings);
  empty.sdk.InitializeSdk();
  empty.Run(1.0);
  // Drops "initialised", which would otherwise break the exact comparison below.
  empty.seen.clear();
  empty.sdk.LoadInterstitial(kInt);
  empty.Run(1.1);
  EXPECT_FALSE(empty.sdk.IsInterstitialReady(kInt));
  EXPECT_EQ(empty.seen, std::vector<std::string>{"i.loadFailed"});
}

// One scripted show and the exact listener names it should produce; a missing, extra or misplaced
// call fails the case.
struct OutcomeCase {
  AdUnitKind kind;
  AdOutcome outcome;
  std::vector<std::string> listeners;  // after the show, until the card is gone
};

class AdOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(AdOutcomes, ReachTheListenersInOrder) {
  const OutcomeCase& c = GetParam();
  Recorder r;
  r.InitAndLoad();
  // Scripted before the show, which is what takes the outcome up.
  r.sdk.ScriptOutcome(c.kind, c.outcome);
  if (c.kind == AdUnitKind::Rewarded)
    r.sdk.ShowRewardedAd(kRew);
  else
    r.sdk.ShowInterstitial(kInt);
  // Long enough for either kind of card to be gone, including one that hangs.
  r.Run(r.sdk.Settings().rewardedSeconds + 1.0);
  EXPECT_FALSE(r.sdk.Overlay().showing);
  EXPECT_EQ(r.seen, c.listeners);
}

// Only a completed rewarded ad pays, and the reward comes before onHidden. Fail never reports a
// display. Hang takes the card away without onHidden, so code that waits for that call would wait
// forever. NotReady is tested separately, because it acts on the load.
INSTANTIATE_TEST_SUITE_P(
    Scripted, AdOutcomes,
    ::testing::Values(
        OutcomeCase{
            AdUnitKind::Rewarded, AdOutcome::Complete, {"r.displayed", "r.reward", "r.hidden"}},
        OutcomeCase{AdUnitKind::Rewarded, AdOutcome::CloseEarly, {"r.displayed", "r.hidden"}},
        OutcomeCase{AdUnitKind::Rewarded, AdOutcome::Fail, {"r.displayFailed"}},
        OutcomeCase{AdUnitKind::Rewarded, AdOutcome::Hang, {"r.displayed"}},
        OutcomeCase{AdUnitKind::Interstitial, AdOutcome::Complete, {"i.displayed", "i.hidden"}},
        OutcomeCase{AdUnitKind::Interstitial, AdOutcome::CloseEarly, {"i.displayed", "i.hidden"}},
        OutcomeCase{AdUnitKind::Interstitial, AdOutcome::Fail, {"i.displayFailed"}},
        OutcomeCase{AdUnitKind::Interstitial, AdOutcome::Hang, {"i.displayed"}}));

TEST(AdMediationSdk, NotReadyFailsTheNextLoadAndAShowWithoutAnAdFailsToDisplay) {
  Recorder r;
  r.sdk.InitializeSdk();
  r.Run(1.0);
  // Used up by the next load, not by a show: that load fails, the scripted count falls to 0, and
  // the load after it fills normally.
  r.sdk.ScriptOutcome(AdUnitKind::Rewarded, AdOutcome::NotReady);
  r.seen.clear();
  r.sdk.LoadRewardedAd(kRew);
  r.Run(1.1);
  EXPECT_EQ(r.seen, std::vector<std::string>{"r.loadFailed"});
  EXPECT_EQ(r.sdk.ScriptedCount(AdUnitKind::Rewarded), 0u);
  // No ad is held after the failed load, so the show reports onDisplayFailed and not onDisplayed.
  r.sdk.ShowRewardedAd(kRew);
  r.Run(0.1);
  EXPECT_EQ(r.seen, (std::vector<std::string>{"r.loadFailed", "r.displayFailed"}));
  r.sdk.LoadRewardedAd(kRew);
  r.Run(1.1);
  EXPECT_TRUE(r.sdk.IsRewardedAdReady(kRew)) << "the next load fills again";
}

TEST(AdMediationSdk, AForcedOutcomeHoldsForEveryShowUntilCleared) {
  Recorder r;
  r.InitAndLoad();
  r.sdk.ForceOutcome(AdUnitKind::Rewarded, AdOutcome::CloseEarly);
  for (int show = 0; show < 2; ++show) {
    ASSERT_TRUE(r.sdk.IsRewardedAdReady(kRew)) << show;
    r.sdk.ShowRewardedAd(kRew);
    r.Run(r.sdk.Settings().rewardedSeconds + 0.5);
    // A show uses up its ad, so each round has to load another. The last load also leaves an ad
    // ready for the second half of the test.
    r.sdk.LoadRewardedAd(kRew);
    r.Run(r.sdk.Settings().loadLatencySeconds + 0.05);
  }
  EXPECT_EQ(r.seen, (std::vector<std::string>{"r.displayed", "r.hidden", "r.loaded", "r.displayed",
                                              "r.hidden", "r.loaded"}));
  EXPECT_EQ(r.sdk.ForcedOutcome(AdUnitKind::Interstitial), std::nullopt) << "per unit";

  // Not ready: the loaded ad is held back and every load fails, until the force is cleared.
  r.seen.clear();
  r.sdk.ForceOutcome(AdUnitKind::Rewarded, AdOutcome::NotReady);
  EXPECT_FALSE(r.sdk.IsRewardedAdReady(kRew));
  r.sdk.ShowRewardedAd(kRew);
  r.Run(0.1);
  EXPECT_EQ(r.seen, std::vector<std::string>{"r.displayFailed"});
  EXPECT_FALSE(r.sdk.Overlay().showing);
  // Lifts the forced outcome as well. The refused show did not use up the ad, so it is ready
  // without a new load.
  r.sdk.ResetScript();
  EXPECT_TRUE(r.sdk.IsRewardedAdReady(kRew)) << "the ad held back is there again";
  r.sdk.ShowRewardedAd(kRew);
  r.Run(r.sdk.Settings().rewardedSeconds + 0.5);
  EXPECT_EQ(r.seen.back(), "r.hidden");
  // Looks at the end of the list only, as it still starts with the failed display from before the
  // reset.
  EXPECT_EQ(r.seen[r.seen.size() - 2], "r.reward") << "the configured behaviour pays again";
}

TEST(AdMediationSdk, NotReadyFailsEveryLoadUntilCleared) {
  Recorder r;
  r.sdk.InitializeSdk();
  r.Run(1.0);
  r.seen.clear();
  r.sdk.ForceOutcome(AdUnitKind::Interstitial, AdOutcome::NotReady);
  // Two loads in a row tell a forced outcome from a scripted one, which would be spent after the
  // first.
  for (int load = 0; load < 2; ++load) {
    r.sdk.LoadInterstitial(kInt);
    r.Run(r.sdk.Settings().loadLatencySeconds + 0.05);
  }
  EXPECT_EQ(r.seen, (std::vector<std::string>{"i.loadFailed", "i.loadFailed"}));
  // Passing nullopt clears the force for this kind of ad alone.
  r.sdk.ForceOutcome(AdUnitKind::Interstitial, std::nullopt);
  r.sdk.LoadInterstitial(kInt);
  r.Run(r.sdk.Settings().loadLatencySeconds + 0.05);
  EXPECT_TRUE(r.sdk.IsInterstitialReady(kInt));
}

TEST(AdMediationSdk, InterstitialCloseControlAppearsAfterTwoSeconds) {
  Recorder r;
  r.InitAndLoad();
  r.sdk.ShowInterstitial(kInt);
  // The three runs add up to 0.1, 1.9 and 2.05 s, so the checks fall on both sides of the
  // two-second mark. PressClose returns false and changes nothing before it.
  r.Run(0.1);
  ASSERT_TRUE(r.sdk.Overlay().showing);
  EXPECT_EQ(r.sdk.Overlay().kind, AdUnitKind::Interstitial);
  EXPECT_FALSE(r.sdk.Overlay().closable);
  EXPECT_FALSE(r.sdk.PressClose());
  r.Run(1.8);
  EXPECT_FALSE(r.sdk.Overlay().closable);
  r.Run(0.15);
  EXPECT_TRUE(r.sdk.Overlay().closable);
  // 2.95 s should remain of 5; the tolerance is a little more than one step of about 0.0167 s.
  EXPECT_NEAR(r.sdk.Overlay().secondsLeft, 5.0f - 2.05f, 0.02f);
  EXPECT_TRUE(r.sdk.PressClose());
  // PressClose only asks for the close; onHidden arrives with a later Update.
  r.Run(0.05);
  EXPECT_EQ(r.seen, (std::vector<std::string>{"i.displayed", "i.hidden"}));
}

TEST(AdMediationSdk, ClosingARewardedAdEarlyForfeitsTheReward) {
  Recorder r;
  r.InitAndLoad();
  r.sdk.ShowRewardedAd(kRew);
  r.Run(1.0);
  EXPECT_TRUE(r.sdk.Overlay().closable) << "a rewarded card can always be closed";
  // A click is reported but does not close the card or earn the reward.
  r.sdk.ClickAd();
  EXPECT_TRUE(r.sdk.PressClose());
  r.Run(0.05);
  EXPECT_FALSE(r.sdk.Overlay().rewardGranted);
  EXPECT_EQ(r.seen, (std::vector<std::string>{"r.displayed", "r.clicked", "r.hidden"}));
}

TEST(AdMediationSdk, ListenersArriveFromUpdateNeverInsideTheCall) {
  Recorder r;
  r.InitAndLoad();
  r.sdk.ShowRewardedAd(kRew);
  EXPECT_TRUE(r.seen.empty());
  // A zero time step still delivers waiting calls, so delivery depends on Update being called and
  // not on time passing.
  r.sdk.Update(0.0f);
  EXPECT_EQ(r.seen, std::vector<std::string>{"r.displayed"});
}

TEST(AdMediationSdk, BannerShowsOnlyOnceCreatedAndStopsWhenDestroyed) {
  Recorder r;
  r.InitAndLoad();
  // Showing a banner that was not created does nothing and is not counted, which is why the show
  // count below is 1 after two calls.
  r.sdk.ShowBanner("b");
  EXPECT_FALSE(r.sdk.Overlay().bannerVisible);
  r.sdk.CreateBanner("b");
  r.sdk.SetBannerBackgroundColor("b", 1, 1, 1, 0);
  r.sdk.ShowBanner("b");
  // Banner changes can be read from the overlay at once, without an Update in between.
  EXPECT_TRUE(r.sdk.Overlay().bannerVisible);
  EXPECT_EQ(r.sdk.Overlay().bannerColor[3], 0.0f);
  EXPECT_EQ(r.sdk.BannerShowCount(), 1);
  r.sdk.DestroyBanner("b");
  EXPECT_FALSE(r.sdk.Overlay().bannerVisible);
}

}  // namespace
