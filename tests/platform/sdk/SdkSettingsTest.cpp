// The stand-ins' configuration: the shipped file holds keys of the right forms, members left
// out keep their defaults, bad members are skipped, and no key is ever logged.
#include "platform/engine/Log.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/SdkSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Feeds the settings loader the project's own JSON, a temporary file with mixed members, text that
// is not JSON and a path that no longer exists, then reads back the two structs the caller passed
// in. The form checkers and the name=value override parser get literals instead. Tests that look
// at defaults start from newly built structs, since loader and parser write into whatever they are
// given. Log capture brackets the calls whose lines are counted or searched, or whose refusals are
// expected.
TEST(SdkSettings, TheShippedFileHoldsKeysOfTheirForms) {
  platform::Log::StartCapture();
  platform::AdMediationSettings ads;
  platform::AnalyticsSettings analytics;
  // Asserted rather than expected, because the checks below read members that a failed load would
  // not have filled.
  ASSERT_TRUE(platform::LoadSdkSettings(
      std::string(GOBBLE_SOURCE_DIR) + "/assets/GameMain/Configs/Sdk.json", ads, analytics));
  const auto log = platform::Log::StopCapture();
  EXPECT_TRUE(platform::IsValidMediationSdkKey(ads.sdkKey));
  EXPECT_TRUE(platform::IsValidAdUnitId(ads.interstitialUnitId));
  EXPECT_TRUE(platform::IsValidAdUnitId(ads.rewardedUnitId));
  EXPECT_TRUE(platform::IsValidAdUnitId(ads.bannerUnitId));
  EXPECT_TRUE(platform::IsValidAnalyticsAppId(analytics.analyticsAppId));
  EXPECT_TRUE(platform::IsValidAttributionKey(analytics.attributionKey));
  EXPECT_EQ(ads.fillRate, 1.0) << "by default ads always fill";
  EXPECT_EQ(ads.displayFailRate, 0.0);
  for (const auto& line : log) {
    EXPECT_EQ(line.text.find(ads.sdkKey), std::string::npos);
    EXPECT_EQ(line.text.find(analytics.attributionKey), std::string::npos);
  }
}

TEST(SdkSettings, KeyFormsAreChecked) {
  EXPECT_FALSE(platform::IsValidAdUnitId("0123456789ABCDEF")) << "lower-case only";
  // Fifteen characters, one short of the sixteen accepted on the next line.
  EXPECT_FALSE(platform::IsValidAdUnitId("0123456789abcde"));
  EXPECT_TRUE(platform::IsValidAdUnitId("0123456789abcdef"));
  // Length and alphabet fail separately: 85 letters are one short, 85 plus "!" has the right
  // length of 86 but a bad character, and 84 plus "-_" is 86 long and passes.
  EXPECT_FALSE(platform::IsValidMediationSdkKey(std::string(85, 'a')));
  EXPECT_FALSE(platform::IsValidMediationSdkKey(std::string(85, 'a') + "!"));
  EXPECT_TRUE(platform::IsValidMediationSdkKey(std::string(84, 'a') + "-_"));
  EXPECT_FALSE(platform::IsValidAnalyticsAppId(std::string(32, 'G')));
  EXPECT_TRUE(platform::IsValidAttributionKey(std::string(32, 'Z')));
}

TEST(SdkSettings, MissingAndBadMembersKeepTheirDefaults) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "gobble-sdk-settings-test.json").string();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it. Of its members 0.25 is usable, 3 is out of range and "soon"
  // is not a number.
  std::ofstream(path) << R"({"adMediation": {"fillRate": 0.25, "displayFailRate": 3,
                             "loadLatencySeconds": "soon"}})";
  platform::Log::StartCapture();
  platform::AdMediationSettings ads;
  platform::AnalyticsSettings analytics;
  EXPECT_TRUE(platform::LoadSdkSettings(path, ads, analytics));
  const auto log = platform::Log::StopCapture();
  EXPECT_EQ(ads.fillRate, 0.25);
  EXPECT_EQ(ads.displayFailRate, 0.0);
  // Compared with a new struct, so changing the default does not break this test.
  EXPECT_EQ(ads.loadLatencySeconds, platform::AdMediationSettings{}.loadLatencySeconds);
  EXPECT_EQ(ads.networkName, "gobblehouse");
  int warnings = 0;
  for (const auto& line : log) warnings += line.level == platform::LogLevel::Warning ? 1 : 0;
  // One for each bad member, displayFailRate and loadLatencySeconds; absent members such as
  // networkName add none.
  EXPECT_EQ(warnings, 2);

  // Opening the path again truncates it. The structs are reused on purpose: the 0.25 of the first
  // load would show a write by the failed one.
  std::ofstream(path) << "not json";
  EXPECT_FALSE(platform::LoadSdkSettings(path, ads, analytics));
  EXPECT_EQ(ads.fillRate, 0.25) << "a broken file changes nothing";
  std::remove(path.c_str());
  EXPECT_FALSE(platform::LoadSdkSettings(path, ads, analytics));
}

}  // namespace

namespace {

TEST(SdkSettings, CommandLineOverridesChangeOnlyTheBehaviour) {
  platform::AdMediationSettings ads;
  EXPECT_TRUE(platform::ApplyAdMediationOverride(ads, "fillRate=0.5"));
  EXPECT_TRUE(platform::ApplyAdMediationOverride(ads, "loadLatencySeconds=3"));
  EXPECT_EQ(ads.fillRate, 0.5);
  EXPECT_EQ(ads.loadLatencySeconds, 3.0);
  platform::Log::StartCapture();
  // Four different refusals: out of range, no number, trailing text after a number, and a member
  // that may not be overridden. A parser that stopped at the "x" would leave 0.3 instead of 0.5.
  EXPECT_FALSE(platform::ApplyAdMediationOverride(ads, "fillRate=2"));
  EXPECT_FALSE(platform::ApplyAdMediationOverride(ads, "fillRate=half"));
  EXPECT_FALSE(platform::ApplyAdMediationOverride(ads, "fillRate=0.3x"));
  EXPECT_FALSE(platform::ApplyAdMediationOverride(ads, "sdkKey=abc"));
  platform::Log::StopCapture();
  EXPECT_EQ(ads.fillRate, 0.5);
  EXPECT_TRUE(ads.sdkKey.empty());
  EXPECT_EQ(platform::ParseAdOutcome("close-early"), platform::AdOutcome::CloseEarly);
  EXPECT_EQ(platform::ParseAdOutcome("not-ready"), platform::AdOutcome::NotReady);
  EXPECT_EQ(platform::ParseAdOutcome("later"), std::nullopt);
  EXPECT_EQ(platform::ParseAdUnitKind("rewarded"), platform::AdUnitKind::Rewarded);
}

}  // namespace
