// Ad requests from the placement to the outcome: the outcome matrix, the pause of time and
// sound on every path, load back-off, the watchdog, the banner routine and readiness.
#include "ads/AdsTestSupport.h"

#include <algorithm>
#include <optional>

namespace gobble_test {
namespace {

using gobble::AdsEventInfo;
using gobble::AdState;
using platform::AdOutcome;
using platform::AdUnitKind;

// How the request meets the ads: Ready waits for them and scripts the show, NotReady asks straight
// after launch, and FreeReward waits and then switches free rewards on.
enum class When { Ready, NotReady, FreeReward };

// One row of the matrix. The expected state and the flags are independent: RewardedFree ends in
// PlayComplete with succeeds false, because a free reward sends no events.
struct AdCase {
  const char* name;
  AdUnitKind kind;
  When when;
  AdOutcome outcome;  // scripted for the show (ready cases)
  AdState expected;
  bool showsCard;
  bool succeeds;  // "_成功" and the food event are sent
};

class AdOutcomeMatrix : public AdsGameFixture, public ::testing::WithParamInterface<AdCase> {};

// Runs one placement from request to answer, then checks the resumed game, the design events, the
// ad events and the interstitial pacing against the row.
TEST_P(AdOutcomeMatrix, EndsWithTheRightStateAnalyticsAndAResumedGame) {
  const AdCase& c = GetParam();
  const bool rewarded = c.kind == AdUnitKind::Rewarded;
  const std::string location = rewarded ? "Rew_Form_DoubleSell" : "Int_KcalReturn";
  LaunchWithProbe();
  probe->level = 12;
  probe->maxUnlockFood = 4;
  if (c.when != When::NotReady) WaitForAds();
  if (c.when == When::FreeReward) Ads().SetFreeRewardAds(true);
  if (c.when == When::Ready) Sdk().ScriptOutcome(c.kind, c.outcome);
  const size_t linesBefore = Lines("design.jsonl").size();
  // A marker for the last check: a restarted clock can reach little more than 8 in the time run
  // below, so a value under 15 proves the restart.
  Time().SetCurrentAdSeconds(15.0f);

  std::optional<AdState> outcome;
  int calls = 0;
  const AdsEventInfo info{location, 12, ""};
  auto callback = [&](AdState state) {
    outcome = state;
    ++calls;
  };
  if (rewarded)
    Ads().OpenRewardAd(info, callback);
  else
    Ads().OpenInterstitialAd(info, callback, true);
  // With no ad to show, the callback must have run before the request returned, so this is checked
  // before a frame passes.
  if (c.when != When::Ready) {
    ASSERT_TRUE(outcome.has_value()) << "answered inside the request";
    EXPECT_EQ(*outcome, c.expected);
  }

  // A few frames let a show begin or fail; a display failure must already have left the game
  // unpaused here.
  game_->RunFrames(3);
  EXPECT_EQ(IsPausedForAd(), c.showsCard);
  EXPECT_EQ(Ads().Overlay().showing, c.showsCard);
  // Long enough for a rewarded card to run out, since it lasts about 5 seconds.
  RunSeconds(8.0);
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(*outcome, c.expected);
  // Counted separately from the outcome, because a second callback with the same state would go
  // unnoticed and could pay a reward twice.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(IsRunningNormally());
  EXPECT_FALSE(Ads().Overlay().showing);

  if (c.when == When::FreeReward) {
    EXPECT_EQ(Lines("design.jsonl").size(), linesBefore) << "a free reward reports nothing";
    return;
  }
  const auto names = DesignNames();
  const auto has = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  // The request event differs by kind: a rewarded request is logged when an ad is ready, an
  // interstitial request even when none is.
  EXPECT_EQ(has(rewarded ? "激励广告逻辑调用" : "插屏广告逻辑调用"),
            rewarded ? c.when == When::Ready : true);
  EXPECT_EQ(has(location + "_开始"), c.when == When::Ready);
  EXPECT_EQ(has(location + "_成功"), c.succeeds);
  EXPECT_EQ(has(rewarded ? "Food_Rev" : "Food_Int"), c.succeeds);
  if (c.when == When::Ready) {
    const auto start = DesignEvents(location + "_开始");
    ASSERT_EQ(start.size(), 1u);
    // Numbers are sent as text padded to five digits, so level 12 becomes 00012 and food 4 below
    // becomes 00004.
    EXPECT_EQ(start[0]["customFields"]["Level"], "00012");
  }
  if (c.succeeds) {
    EXPECT_EQ(DesignEvents(rewarded ? "Food_Rev" : "Food_Int")[0]["customFields"]["FoodId"],
              "00004");
  }
  std::vector<std::string> actions;
  for (const auto& e : AdEvents()) {
    EXPECT_EQ(e["adPlacement"], location);
    EXPECT_EQ(e["adType"], rewarded ? "RewardedVideo" : "Interstitial");
    EXPECT_EQ(e["adSdkName"], "gobblehouse");
    actions.push_back(e["action"]);
  }
  // The order matters as well as the content: a paid rewarded ad gives Show, then RewardReceived.
  // A display failure still expects Show, while an ad that was not ready gives FailedShow alone.
  std::vector<std::string> expectedActions;
  if (c.when == When::NotReady) expectedActions = {"FailedShow"};
  if (c.when == When::Ready) expectedActions = {"Show"};
  if (c.succeeds && rewarded) expectedActions.push_back("RewardReceived");
  EXPECT_EQ(actions, expectedActions);
  // An ad that ran, paid or not, restarts the interstitial pacing.
  const bool ran = c.succeeds || (rewarded && c.when == When::Ready);
  // The kinds differ on a display failure: the rewarded one restarts the pacing clock, the
  // interstitial one leaves it at 15 or more.
  EXPECT_EQ(Time().GetCurrentAdSeconds() < 15.0f, ran);
}

// The scripted outcome is not used in the NotReady and FreeReward rows. Closing early costs a
// rewarded ad its reward but still completes an interstitial, and a failed display ends as
// CloseEarly for the first and LoadFailed for the second.
INSTANTIATE_TEST_SUITE_P(
    Placements, AdOutcomeMatrix,
    ::testing::Values(AdCase{"RewardedComplete", AdUnitKind::Rewarded, When::Ready,
                             AdOutcome::Complete, AdState::PlayComplete, true, true},
                      AdCase{"RewardedClosedEarly", AdUnitKind::Rewarded, When::Ready,
                             AdOutcome::CloseEarly, AdState::CloseEarly, true, false},
                      AdCase{"RewardedDisplayFails", AdUnitKind::Rewarded, When::Ready,
                             AdOutcome::Fail, AdState::CloseEarly, false, false},
                      AdCase{"RewardedNotReady", AdUnitKind::Rewarded, When::NotReady,
                             AdOutcome::Complete, AdState::LoadFailed, false, false},
                      AdCase{"RewardedFree", AdUnitKind::Rewarded, When::FreeReward,
                             AdOutcome::Complete, AdState::PlayComplete, false, false},
                      AdCase{"InterstitialComplete", AdUnitKind::Interstitial, When::Ready,
                             AdOutcome::Complete, AdState::PlayComplete, true, true},
                      AdCase{"InterstitialClosedAtTwoSeconds", AdUnitKind::Interstitial,
                             When::Ready, AdOutcome::CloseEarly, AdState::PlayComplete, true, true},
                      AdCase{"InterstitialDisplayFails", AdUnitKind::Interstitial, When::Ready,
                             AdOutcome::Fail, AdState::LoadFailed, false, false},
                      AdCase{"InterstitialNotReady", AdUnitKind::Interstitial, When::NotReady,
                             AdOutcome::Complete, AdState::LoadFailed, false, false}),
    [](const ::testing::TestParamInfo<AdCase>& p) { return std::string(p.param.name); });

TEST_F(AdsGameFixture, PlayTimeStandsStillWhileAnAdShows) {
  LaunchWithProbe();
  WaitForAds();
  const float before = Time().GetCurrentAdSeconds();
  const double gameBefore = game_->Loop().GetTime().TimeSinceStart();
  bool done = false;
  Ads().OpenRewardAd({"RewardAds_BuffAutoClick", 0, ""}, [&](AdState) { done = true; });
  game_->RunFrames(2);
  // Sampled two frames in, when the pause already holds, so the value three seconds later must be
  // equal and not just close.
  const float duringStart = Time().GetCurrentAdSeconds();
  RunSeconds(3.0);
  EXPECT_FLOAT_EQ(Time().GetCurrentAdSeconds(), duringStart);
  // The tolerance covers the few frames that may run before the pause takes hold.
  EXPECT_LT(game_->Loop().GetTime().TimeSinceStart() - gameBefore, 0.1);
  EXPECT_NEAR(Ads().Overlay().secondsLeft, 2.0f, 0.1f) << "the card counts real time";
  const nlohmann::json dump = Ads().DumpState();
  EXPECT_EQ(dump["overlay"]["showing"], true);
  EXPECT_EQ(dump["overlay"]["kind"], "rewarded");
  EXPECT_EQ(dump["overlay"]["closable"], true);
  EXPECT_EQ(dump["paused"], true);
  RunSeconds(3.0);
  EXPECT_TRUE(done);
  EXPECT_GE(before, 0.0f);
  EXPECT_TRUE(IsRunningNormally());
}

TEST_F(AdsGameFixture, FailedLoadsBackOffTwoFourEightAndASuccessResetsIt) {
  LaunchWithProbe(1);
  // Three scripted failures are used up by the first three loads; the fourth load finds none left
  // and succeeds.
  for (int i = 0; i < 3; ++i) Sdk().ScriptOutcome(AdUnitKind::Interstitial, AdOutcome::NotReady);
  std::vector<double> loadStarts;
  int seen = 0;
  // The waits add up to 2 + 4 + 8 = 14 seconds plus the load latencies, so 25 seconds leaves room
  // to notice an unwanted fifth load.
  for (int frame = 0; frame < 60 * 25; ++frame) {
    game_->RunFrame();
    // A changed load count marks the frame in which a load began, so the times are exact to about
    // one frame, which the 0.05 tolerance below allows for.
    if (Sdk().LoadCount(AdUnitKind::Interstitial) != seen) {
      seen = Sdk().LoadCount(AdUnitKind::Interstitial);
      loadStarts.push_back(game_->Loop().GetTime().TimeSinceStart());
    }
  }
  ASSERT_EQ(loadStarts.size(), 4u);
  // Each gap is the load latency and then the back-off.
  const double latency = Sdk().Settings().loadLatencySeconds;
  EXPECT_NEAR(loadStarts[1] - loadStarts[0], latency + 2.0, 0.05);
  EXPECT_NEAR(loadStarts[2] - loadStarts[1], latency + 4.0, 0.05);
  EXPECT_NEAR(loadStarts[3] - loadStarts[2], latency + 8.0, 0.05);
  EXPECT_TRUE(Mediation().InterstitialAdReady());
  EXPECT_EQ(Mediation().InterstitialRetryAttempt(), 0);
  EXPECT_TRUE(Log::CapturedContains(platform::LogLevel::Info,
                                    "Interstitial failed to load with error code: "));

  // Use the ad up, fail the reload once: the back-off starts at 2 s again.
  Sdk().ScriptOutcome(AdUnitKind::Interstitial, AdOutcome::Complete);
  Sdk().ScriptOutcome(AdUnitKind::Interstitial, AdOutcome::NotReady);
  Ads().OpenInterstitialAd(
      {"Int_KcalReturn", 1, ""}, [](AdState) {}, false);
  // The count in seen is kept while the times are cleared, so the list now holds just the loads
  // that follow this show.
  loadStarts.clear();
  for (int frame = 0; frame < 60 * 12; ++frame) {
    game_->RunFrame();
    if (Sdk().LoadCount(AdUnitKind::Interstitial) != seen) {
      seen = Sdk().LoadCount(AdUnitKind::Interstitial);
      loadStarts.push_back(game_->Loop().GetTime().TimeSinceStart());
    }
  }
  // The failed reload and its retry. Without the reset after the earlier success, the gap would
  // have gone on growing past 8 seconds instead of returning to 2.
  ASSERT_EQ(loadStarts.size(), 2u);
  EXPECT_NEAR(loadStarts[1] - loadStarts[0], latency + 2.0, 0.05);
}

class AdWatchdog : public AdsGameFixture, public ::testing::WithParamInterface<AdUnitKind> {};

// A hung show must be ended by the watchdog with one answer for the caller, a resumed game and a
// new ad loaded.
TEST_P(AdWatchdog, EndsAnAdThatNeverCallsBack) {
  const bool rewarded = GetParam() == AdUnitKind::Rewarded;
  LaunchWithProbe();
  WaitForAds();
  Sdk().ScriptOutcome(GetParam(), AdOutcome::Hang);
  std::optional<AdState> outcome;
  if (rewarded)
    Ads().OpenRewardAd({"Rew_Form_BuffBothHand", 1, ""}, [&](AdState s) { outcome = s; });
  else
    Ads().OpenInterstitialAd(
        {"Int_KcalReturn", 1, ""}, [&](AdState s) { outcome = s; }, false);
  // Stops one second short of the limit; the two seconds run further down then end one second past
  // it.
  RunSeconds(Mediation().WatchdogSeconds() - 1.0);
  EXPECT_FALSE(outcome.has_value());
  EXPECT_TRUE(IsPausedForAd()) << "the SDK said it is showing";
  RunSeconds(2.0);
  ASSERT_TRUE(outcome.has_value());
  // The forced end uses the state of a failed display for that kind, so a hung rewarded ad pays
  // nothing.
  EXPECT_EQ(*outcome, rewarded ? AdState::CloseEarly : AdState::LoadFailed);
  EXPECT_TRUE(IsRunningNormally());
  EXPECT_TRUE(Log::CapturedContains(platform::LogLevel::Warning, "gave no outcome"));
  RunSeconds(1.5);
  EXPECT_TRUE(rewarded ? Mediation().RewardAdReady() : Mediation().InterstitialAdReady())
      << "a fresh ad is loaded";
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdWatchdog,
                         ::testing::Values(AdUnitKind::Rewarded, AdUnitKind::Interstitial));

// Shows fall at about 2, 12, 22 and so on up to 92 seconds; the runs below stop just before and
// just after the first two.
TEST_F(AdsGameFixture, TheBannerShowsTenTimesTenSecondsApart) {
  LaunchWithProbe(1);
  RunSeconds(1.95);
  EXPECT_EQ(Ads().BannerShowCount(), 0);
  RunSeconds(0.1);
  EXPECT_EQ(Ads().BannerShowCount(), 1);
  EXPECT_TRUE(Ads().Overlay().bannerVisible);
  EXPECT_EQ(Ads().Overlay().bannerColor[3], 0.0f) << "transparent background";
  RunSeconds(9.9);
  EXPECT_EQ(Ads().BannerShowCount(), 1);
  RunSeconds(0.1);
  EXPECT_EQ(Ads().BannerShowCount(), 2);
  // From about 12 to 92 seconds there are eight more shows, which makes ten; the 30 seconds after
  // that would reveal an eleventh.
  RunSeconds(80.0);
  EXPECT_EQ(Ads().BannerShowCount(), 10);
  RunSeconds(30.0);
  EXPECT_EQ(Ads().BannerShowCount(), 10);
}

TEST_F(AdsGameFixture, ReadinessFollowsTheProviderWithinASecond) {
  LaunchWithProbe(1);
  EXPECT_FALSE(Ads().IsInitialize());
  EXPECT_FALSE(Ads().IsAdsReady());
  int readyFrame = -1;
  int sampledFrame = -1;
  // Notes the first frame in which the provider has a rewarded ad and the first in which the game
  // reports readiness, giving up after 300 frames.
  for (int frame = 0; frame < 300 && sampledFrame < 0; ++frame) {
    game_->RunFrame();
    if (readyFrame < 0 && Mediation().RewardAdReady()) readyFrame = frame;
    if (Ads().IsAdsReady()) sampledFrame = frame;
  }
  ASSERT_GE(readyFrame, 0);
  EXPECT_TRUE(Ads().IsInitialize());
  // One second at 60 frames a second, plus one frame for the order of updates within a frame.
  EXPECT_LE(sampledFrame - readyFrame, 61);
}

}  // namespace
}  // namespace gobble_test
