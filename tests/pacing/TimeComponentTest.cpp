// The calendar, the first-run milestones and taps, the 20-second interstitial pacing and the
// open-day arithmetic, with the wall clock moved back and far forward.
#include "ads/AdsTestSupport.h"

#include "core/constant/Constant.h"

#include <chrono>

namespace gobble_test {
namespace {

using namespace std::chrono_literals;
using platform::AdOutcome;
using platform::AdUnitKind;

// The launch itself takes half a second of game time, so 0.5 + 14.3 = 14.8 s stays just short of
// the first mark at 15 s.
TEST_F(AdsGameFixture, FirstRunSendsTheFiveMilestonesOnGameTime) {
  LaunchWithProbe();
  EXPECT_TRUE(Time().IsFirstEnter());
  probe->level = 7;
  RunSeconds(14.3);  // launch took half a second
  EXPECT_TRUE(DesignEvents("Time_flow").empty());
  // The total is now 164.8 s, past the last mark at 150, so all five must be there in rising
  // order.
  RunSeconds(150.0);
  const auto events = DesignEvents("Time_flow");
  std::vector<std::string> seconds;
  for (const auto& e : events) {
    seconds.push_back(e["customFields"]["Second"]);
    EXPECT_EQ(e["customFields"]["Level"], "00007");
  }
  EXPECT_EQ(seconds, (std::vector<std::string>{"15", "30", "60", "120", "150"}));
}

TEST_F(AdsGameFixture, FirstRunCountsTapsAndReportsTheFirstFive) {
  LaunchWithProbe();
  // The touch is down for one frame and up for three, so six separate presses arrive. The count
  // reaches 6 while the events stop at 5.
  for (int tap = 0; tap < 6; ++tap) {
    probe->touch = true;
    game_->RunFrame();
    probe->touch = false;
    game_->RunFrames(3);
  }
  EXPECT_EQ(Time().GetClickScreenCount(), 6);
  std::vector<std::string> clicks;
  for (const auto& e : DesignEvents("ClickScreenCount_GreaterThan_num")) {
    clicks.push_back(e["customFields"]["Click"]);
    EXPECT_EQ(e["customFields"]["Level"], "00001");
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(AdsGameFixture, ASecondRunCountsTheOpenAndSendsNoOnboardingEvents) {
  LaunchWithProbe();
  RelaunchWithProbe();
  EXPECT_EQ(Settings()[gobble::Constant::Setting::GameOpenCount], 2);
  EXPECT_FALSE(Time().IsFirstEnter());
  const size_t before = DesignEvents("Time_flow").size();
  probe->touch = true;
  // Twenty seconds would cross the 15 s mark, and the touch would give a click, if this run still
  // counted as the first.
  RunSeconds(20.0);
  EXPECT_EQ(DesignEvents("Time_flow").size(), before);
  EXPECT_TRUE(DesignEvents("ClickScreenCount_GreaterThan_num").empty());
}

TEST_F(AdsGameFixture, PacingAsksOnlyPastTwentySecondsAndOncePerInterval) {
  LaunchWithProbe();
  WaitForAds();
  RunSeconds(2.0);  // the interval is set again 2 s after start
  EXPECT_EQ(Time().GetPlayInterstitialAdInterval(), 20.0f);
  // The limit is strict: exactly 20.0 s requests nothing, while 20.01 s is enough.
  Time().SetCurrentAdSeconds(20.0f);
  Time().PlayTimeFlowAds();
  EXPECT_EQ(Time().GetPlayInterstitialAdCount(), 0);
  EXPECT_TRUE(DesignEvents("插屏广告逻辑调用").empty());
  EXPECT_FALSE(Time().IsCouldPlayAds());

  Time().SetCurrentAdSeconds(20.01f);
  Time().PlayTimeFlowAds();
  EXPECT_EQ(Time().GetPlayInterstitialAdCount(), 1);
  EXPECT_EQ(Time().GetCurrentAdSeconds(), 0.0f);
  // The request above put the timer back to 0, so this call is under the limit again and adds
  // neither a count nor an event.
  Time().PlayTimeFlowAds();  // a second break in the same interval
  EXPECT_EQ(Time().GetPlayInterstitialAdCount(), 1);
  EXPECT_EQ(DesignEvents("插屏广告逻辑调用").size(), 1u);
  const auto start = DesignEvents("Int_GameFlow_开始");
  // An assert, because the next line reads the first element. A count of 1 becomes -1, padded with
  // zeros to five characters.
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0]["customFields"]["Level"], "000-1") << "first run: minus the request count";
  RunSeconds(7.0);
  EXPECT_EQ(DesignEvents("Int_GameFlow_成功").size(), 1u);
  EXPECT_TRUE(IsRunningNormally());

  // Not ready: the timer has been reset all the same.
  Sdk().ScriptOutcome(AdUnitKind::Interstitial, AdOutcome::Fail);
  Time().SetCurrentAdSeconds(25.0f);
  Time().PlayTimeFlowAds();
  EXPECT_EQ(Time().GetCurrentAdSeconds(), 0.0f);
  RunSeconds(0.5);
  EXPECT_EQ(DesignEvents("Int_GameFlow_开始").back()["customFields"]["Level"], "000-2");
}

TEST_F(AdsGameFixture, LaterRunsReportTheLevelAndTheSoldPopUpNeedsTheFourthFood) {
  LaunchWithProbe();
  RelaunchWithProbe();
  WaitForAds();
  probe->level = 12;
  // Asking does not reset the timer, so it stays past the limit and the answers below depend on
  // the food alone.
  Time().SetCurrentAdSeconds(21.0f);
  EXPECT_FALSE(Time().IsCouldPlayAds()) << "food 1";
  probe->currentFood = 3;
  EXPECT_FALSE(Time().IsCouldPlayAds());
  probe->currentFood = 4;
  EXPECT_TRUE(Time().IsCouldPlayAds());
  Time().PlayTimeFlowAds();
  EXPECT_EQ(DesignEvents("Int_GameFlow_开始").back()["customFields"]["Level"], "00012");
}

TEST_F(AdsGameFixture, OpenDaysCountWholeDaysAndSurviveClockChanges) {
  LaunchWithProbe();
  platform::ManualWallClock& clock = *game_->PinnedClock();
  const platform::WallTime first = Time().GetFirstOpenTime();
  clock.Set(first + 23h + 59min);
  EXPECT_EQ(Time().GetOpenDay(), 0);
  EXPECT_TRUE(Time().IsFirstDay());
  clock.Set(first + 24h);
  EXPECT_EQ(Time().GetOpenDay(), 1);
  // Part days are cut towards zero: 12 h early is -0.5 days and gives 0, 36 h early is -1.5 and
  // gives -1. Rounding down would give -1 and -2.
  clock.Set(first - 12h);
  EXPECT_EQ(Time().GetOpenDay(), 0);
  clock.Set(first - 36h);
  EXPECT_EQ(Time().GetOpenDay(), -1);
  EXPECT_TRUE(Log::CapturedContains(platform::LogLevel::Warning, "earlier than the first open"));
  // 73000 days are 6,307,200,000 s, more than a 32-bit count of seconds can hold.
  clock.Set(first + std::chrono::hours(24 * 73000));  // two centuries on
  EXPECT_EQ(Time().GetOpenDay(), 73000);
}

TEST_F(AdsGameFixture, TheLastSaleIsKeptToTheSecondAndNeverMovesBack) {
  LaunchWithProbe();
  platform::ManualWallClock& clock = *game_->PinnedClock();
  // The 400 ms must be dropped, since the stored text ends at whole seconds.
  clock.Set(FixedClock("18.12.2026 05.06.07") + 400ms);
  Time().UpdateLasTime();
  RelaunchWithProbe();
  EXPECT_EQ(Settings()[gobble::Constant::Setting::LastTime], "18.12.2026 05.06.07");

  // The clock is fetched again rather than through the reference taken before the relaunch. It now
  // stands a day behind the stored sale, so the update must keep the old value and warn.
  game_->PinnedClock()->Set(FixedClock("17.12.2026 01.00.00"));
  Time().UpdateLasTime();
  EXPECT_EQ(Settings()[gobble::Constant::Setting::LastTime], "18.12.2026 05.06.07");
  EXPECT_TRUE(Log::CapturedContains(platform::LogLevel::Warning, "the last sale time is kept"));
}

}  // namespace
}  // namespace gobble_test
