// The analytics fan-out in the whole game: one report reaching every sink in its own terms,
// the A/B channel label from the remote configuration (or its fallback), the attribution
// connection, and keys that never leave the configuration.
#include "ads/AdsTestSupport.h"

#include "platform/sdk/SdkSettings.h"

#include <algorithm>

namespace gobble_test {
namespace {

// No frame runs between the reports and the reading of the files, so each sink must have its line
// on disk by the time the call returns.
TEST_F(AdsGameFixture, ALevelStartReachesEverySinkInItsOwnTerms) {
  LaunchWithProbe();
  gobble::SDKComponent& sdk = *gobble::GameEntry::SDK();
  EXPECT_EQ(sdk.SinkCount(), 3u);
  // The custom event also counts as a progression start under the bare level text "00003", while
  // MissionBegin passes its whole name on. That is why the first service lists two starts for one
  // level.
  sdk.MissionCustom("Level_Start", {{"Level", std::string("00003")}});
  sdk.MissionBegin("Level_00003");

  std::vector<std::string> progressions;
  for (const auto& line : Lines("design.jsonl"))
    if (line.value("type", "") == "progression") {
      EXPECT_EQ(line["status"], "Start");
      progressions.push_back(line["progression01"]);
    }
  EXPECT_EQ(progressions, (std::vector<std::string>{"00003", "Level_00003"}));
  const auto design = DesignEvents("Level_Start");
  ASSERT_EQ(design.size(), 1u);
  EXPECT_EQ(design[0]["customFields"]["Level"], "00003");

  std::vector<std::string> social;
  for (const auto& line : Lines("social.jsonl"))
    if (line.value("type", "") == "appEvent") social.push_back(line["logEvent"]);
  // The social sink keeps the name of a custom event but reports every begin under the fixed name
  // LevelBegin here, without the level.
  EXPECT_EQ(social, (std::vector<std::string>{"Level_Start", "LevelBegin"}));

  std::vector<std::string> channel;
  for (const auto& line : Lines("channel.jsonl"))
    if (line.value("type", "") == "custom") {
      EXPECT_EQ(line["value"], 0.0);
      channel.push_back(line["eventName"]);
    }
  EXPECT_EQ(channel, std::vector<std::string>{"Level_Start"}) << "begin goes nowhere here";
}

struct LabelCase {
  const char* name;
  const char* remote;  // file content; nullptr: no file
  double notBefore;    // the service is not initialised before this (0: no such wait)
  double by;           // and is by this
  const char* label;
  bool abComplete;
};

// Each case is a time window: uninitialised at notBefore, initialised at by. A usable remote value
// must bring the service up within 0.2 seconds, which is 12 frames; otherwise it has to hold out
// for 9.9 seconds and then start with the fallback.
class ChannelLabel : public AdsGameFixture, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(ChannelLabel, CarriesTheRemoteValueOrItsFallback) {
  const LabelCase& c = GetParam();
  // The file is written before the launch so that the remote configuration finds it from the first
  // frame.
  if (c.remote != nullptr) WriteText(data_.Path() + "/remote_config.json", c.remote);
  LaunchWithProbe(1);
  gobble::ChannelAnalyticsEvent& channel = gobble::GameEntry::SDK()->Channel();
  if (c.notBefore > 0.0) {
    RunSeconds(c.notBefore);
    EXPECT_FALSE(channel.IsInit());
  }
  // The difference 10.2 - 9.9 lands slightly under 0.3 in floating point; RunSeconds adds a half
  // before cutting to an integer, so it still runs 18 frames rather than 17.
  RunSeconds(c.by - c.notBefore);
  ASSERT_TRUE(channel.IsInit());
  EXPECT_EQ(channel.Service().Channel(), c.label);
  EXPECT_EQ(gobble::DesignAnalyticsEvent::IsRemoteConfigsReady, c.abComplete);
  int inits = 0;
  for (const auto& line : Lines("channel.jsonl")) inits += line.value("type", "") == "init";
  RunSeconds(11.0);
  EXPECT_EQ(inits, 1);
}

// The value may be text ("6") or a number (5), and it decides both the group letter and the last
// part of the label: 6 gives B, 5 gives A. A value of 6.5 is handled like an absent file, with the
// same long wait, the fallback 1 and group A.
INSTANTIATE_TEST_SUITE_P(
    Remote, ChannelLabel,
    ::testing::Values(LabelCase{"Six", R"({"Int_Time": "6"})", 0.0, 0.2, "1.0_B_6", true},
                      LabelCase{"Five", R"({"Int_Time": 5})", 0.0, 0.2, "1.0_A_5", true},
                      LabelCase{"Absent", nullptr, 9.9, 10.2, "1.0_A_1", false},
                      LabelCase{"NotAWholeNumber", R"({"Int_Time": "6.5"})", 9.9, 10.2, "1.0_A_1",
                                false}),
    [](const ::testing::TestParamInfo<LabelCase>& p) { return std::string(p.param.name); });

TEST_F(AdsGameFixture, ARemoteValueThatIsNotAWholeNumberIsAnError) {
  WriteText(data_.Path() + "/remote_config.json", R"({"Int_Time": "abc"})");
  LaunchWithProbe();
  EXPECT_TRUE(Log::CapturedContains(platform::LogLevel::Error, "Int_Time"));
  EXPECT_EQ(gobble::DesignAnalyticsEvent::AbTest1Value, 1);
}

TEST_F(AdsGameFixture, AttributionConnectsOnceAdsAreInitialisedAndOnEachReturn) {
  LaunchWithProbe(1);
  gobble::AttributionSdk& attribution = gobble::GameEntry::SDK()->Attribution();
  EXPECT_FALSE(attribution.IsConnected());
  // The loop stops in the very frame of the connection, so the check of IsInitialize below shows
  // that the ads were already up by then. It allows two seconds.
  for (int i = 0; i < 120 && !attribution.IsConnected(); ++i) game_->RunFrame();
  EXPECT_TRUE(attribution.IsConnected());
  EXPECT_TRUE(Ads().IsInitialize());
  attribution.OnApplicationResume();
  // One connection comes from the ads becoming ready and one from the resume.
  EXPECT_EQ(attribution.Service().ConnectCount(), 2);
}

TEST_F(AdsGameFixture, KeysAndUnitIdsNeverReachTheLogOrTheFiles) {
  LaunchWithProbe();
  WaitForAds();
  // A loaded ad, a reward request and a custom event first give the log and the files something to
  // hold; otherwise the search below would prove nothing.
  Ads().OpenRewardAd({"RewardAds_SellMulti", 0, ""}, [](gobble::AdState) {});
  RunSeconds(7.0);
  gobble::GameEntry::SDK()->MissionCustom("Operate_PlayGame", {{"Level", std::string("00001")}});
  const platform::AdMediationSettings& ads = Mediation().Settings();
  platform::AdMediationSettings fileAds;
  platform::AnalyticsSettings fileAnalytics;
  // The loader fills both structures, but only the analytics one is used: the ad keys are taken
  // from the running mediation, so the values searched for are those in use.
  platform::LoadSdkSettings(SourceAssets() + "/GameMain/Configs/Sdk.json", fileAds, fileAnalytics);
  const std::vector<std::string> secrets = {
      ads.sdkKey,       ads.rewardedUnitId,           ads.interstitialUnitId,
      ads.bannerUnitId, fileAnalytics.analyticsAppId, fileAnalytics.attributionKey};
  // An empty string is found at position 0 of any text, so a missing key would fail every search
  // below with a misleading message; this assert names the cause first.
  for (const std::string& secret : secrets) ASSERT_FALSE(secret.empty());
  std::string files;
  for (const char* name : {"design.jsonl", "social.jsonl", "channel.jsonl", "attribution.jsonl"})
    files += ReadText(AnalyticsFile(name));
  EXPECT_FALSE(files.empty());
  for (const std::string& secret : secrets) {
    EXPECT_EQ(files.find(secret), std::string::npos);
    for (const auto& line : Log::Captured()) EXPECT_EQ(line.text.find(secret), std::string::npos);
  }
}

}  // namespace
}  // namespace gobble_test
