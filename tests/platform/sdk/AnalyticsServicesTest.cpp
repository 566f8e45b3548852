// The analytics stand-ins write what they would send, each in its own terms, as JSON lines;
// keys never reach the files or the log; remote configuration and reachability fall back
// soundly.
#include "platform/engine/Log.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/ChannelAnalyticsService.h"
#include "platform/sdk/DesignAnalyticsService.h"
#include "platform/sdk/NetworkReachability.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/SocialEventsService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the analytics services against a temporary folder and reads back what they wrote. Each test
// gets a new folder, points the services at it, calls them, and then parses their files line by
// line or searches the raw text for something that must not be there. The folder is also where
// remote configuration files are put, both good and broken ones. Reachability needs no files and
// is tested outside the fixture.
class AnalyticsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the string
    // holds the real path afterwards.
    std::string pattern = (fs::temp_directory_path() / "gobble-sdk-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    std::error_code error;
    // The overload with an error code does not throw, so a failed removal cannot turn a passing
    // test into a failing one.
    fs::remove_all(folder, error);
  }
  // A missing file gives an empty list, while a line that is not valid JSON makes parse throw and
  // fails the test.
  std::vector<nlohmann::json> Lines(const char* file) const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(fs::path(folder) / file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  // Gives the unparsed text, so a search covers every field and not just the ones a test knows
  // about.
  std::string Raw(const char* file) const {
    std::ifstream in(fs::path(folder) / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string folder;
};

TEST_F(AnalyticsFolder, EachServiceWritesItsOwnTerms) {
  // One value is text and one a number, to show that each keeps its type: the leading zeros of
  // 00012 would be lost if it were written as a number.
  const platform::AnalyticsParams params{{"Level", std::string("00012")}, {"FoodId", 4}};
  platform::DesignAnalyticsService design;
  design.SetFolder(folder);
  design.NewDesignEvent("激励广告逻辑调用", params);
  design.NewProgressionEvent(platform::ProgressionStatus::Fail, "Level_00003", "timeout");
  design.NewAdEvent(platform::AdAction::RewardReceived, platform::AdType::RewardedVideo,
                    "gobblehouse", "Rew_Form_DoubleSell");
  const auto d = Lines(platform::DesignAnalyticsService::kFileName);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0]["eventId"], "激励广告逻辑调用");
  EXPECT_EQ(d[0]["customFields"]["Level"], "00012");
  EXPECT_EQ(d[0]["customFields"]["FoodId"], 4) << "an Int stays a number";
  EXPECT_EQ(d[1]["status"], "Fail");
  EXPECT_EQ(d[1]["progression01"], "Level_00003");
  EXPECT_EQ(d[1]["reason"], "timeout");
  EXPECT_EQ(d[2]["action"], "RewardReceived");
  EXPECT_EQ(d[2]["adType"], "RewardedVideo");
  EXPECT_EQ(d[2]["adPlacement"], "Rew_Form_DoubleSell");

  platform::SocialEventsService social;
  social.SetFolder(folder);
  social.LogAppEvent("LevelBegin", std::nullopt, {{"Level", std::string("Level_00001")}});
  const auto s = Lines(platform::SocialEventsService::kFileName);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0]["logEvent"], "LevelBegin");
  // The field is expected to be present and hold null. The list is const, and operator[] on a
  // const json object must not be asked for a key that is absent.
  EXPECT_TRUE(s[0]["valueToSum"].is_null());

  platform::ChannelAnalyticsService channel;
  channel.SetFolder(folder);
  // Sent before Init on purpose: the event is still written, but marked as early.
  channel.OnEvent("Time_flow", 0.0, params);
  channel.Init("0123456789ABCDEF0123456789ABCDEF", "1.0_A_1", channel.DeviceId());
  channel.OnEvent("Time_flow", 0.0, params);
  const auto c = Lines(platform::ChannelAnalyticsService::kFileName);
  // One line for the early event, one for Init and one for the event after it.
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0]["beforeInit"], true);
  EXPECT_EQ(c[1]["channel"], "1.0_A_1");
  // After Init the mark is left out altogether and not written as false.
  EXPECT_FALSE(c[2].contains("beforeInit"));
  EXPECT_EQ(c[2]["value"], 0.0);
  // Searches for the first half of the id, so a shortened copy in the file would be found as well.
  EXPECT_EQ(Raw(platform::ChannelAnalyticsService::kFileName).find("0123456789ABCDEF"),
            std::string::npos)
      << "the app id is configuration, not data";
}

TEST_F(AnalyticsFolder, AttributionConnectsWithoutWritingOrLoggingItsKey) {
  platform::Log::StartCapture();
  platform::AttributionService attribution;
  attribution.SetFolder(folder);
  EXPECT_FALSE(attribution.Connect(""));
  EXPECT_TRUE(attribution.Connect("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
  attribution.SubscribeImpressions();
  const auto log = platform::Log::StopCapture();
  // The refused call with the empty key does not count as a connection.
  EXPECT_EQ(attribution.ConnectCount(), 1);
  EXPECT_EQ(Lines(platform::AttributionService::kFileName).size(), 2u);
  EXPECT_EQ(Raw(platform::AttributionService::kFileName).find("ABCDEFGHIJ"), std::string::npos);
  // The log is searched for the start of the key too, since a message could give it away even when
  // the file does not.
  for (const auto& line : log) EXPECT_EQ(line.text.find("ABCDEFGHIJ"), std::string::npos);
}

TEST_F(AnalyticsFolder, AnUnwritableFileWarnsOnceAndDropsTheRecords) {
  platform::Log::StartCapture();
  const std::string blocker = folder + "/blocker";
  // A regular file in the place of the parent folder makes opening the path fail for any user,
  // which permission bits would not do for root. The temporary stream is closed at the end of the
  // statement, so the file exists before it is used.
  std::ofstream(blocker) << "a file where a folder should be";
  platform::JsonLinesFile file(blocker + "/design.jsonl");
  EXPECT_FALSE(file.Append({{"a", 1}}));
  EXPECT_FALSE(file.Append({{"a", 2}}));
  const auto log = platform::Log::StopCapture();
  int warnings = 0;
  for (const auto& line : log) warnings += line.level == platform::LogLevel::Warning ? 1 : 0;
  // Both appends report failure to the caller, but only the first one logs it, so a lasting fault
  // does not flood the log.
  EXPECT_EQ(warnings, 1);
}

TEST_F(AnalyticsFolder, RemoteConfigIsReadyOnlyFromAGoodFile) {
  platform::RemoteConfig remote;
  EXPECT_FALSE(remote.LoadFile(folder + "/absent.json"));
  EXPECT_FALSE(remote.IsReady());
  // Before a good load each lookup returns the caller's fallback.
  EXPECT_EQ(remote.GetValue("Int_Time", "1"), "1");

  std::ofstream(folder + "/broken.json") << "[1, 2";
  EXPECT_FALSE(remote.LoadFile(folder + "/broken.json"));
  EXPECT_FALSE(remote.IsReady());

  std::ofstream(folder + "/good.json") << R"({"Int_Time": "6", "Other": 7})";
  EXPECT_TRUE(remote.LoadFile(folder + "/good.json"));
  EXPECT_TRUE(remote.IsReady());
  EXPECT_EQ(remote.GetValue("Int_Time", "1"), "6");
  // The file holds the number 7, and the lookup hands it back as text.
  EXPECT_EQ(remote.GetValue("Other", ""), "7");
  EXPECT_EQ(remote.GetValue("Missing", "x"), "x");

  platform::DesignAnalyticsService design;
  EXPECT_FALSE(design.IsRemoteConfigsReady());
  // The service is given an address, and remote is declared first, so it outlives the service.
  design.SetRemoteConfig(&remote);
  EXPECT_TRUE(design.IsRemoteConfigsReady());
}

TEST(NetworkReachability, AnOverrideReplacesTheSystemView) {
  platform::NetworkReachability net;
  // Compared with the system's own answer and not with a fixed value, because the machine running
  // the test may be offline.
  EXPECT_EQ(net.Sample(), platform::NetworkReachability::SampleSystem());
  net.SetOverride(false);
  EXPECT_FALSE(net.IsReachable());
  net.SetOverride(true);
  EXPECT_TRUE(net.IsReachable());
  // An empty optional removes the override, which is different from overriding with false.
  net.SetOverride(std::nullopt);
  EXPECT_EQ(net.Sample(), platform::NetworkReachability::SampleSystem());
}

}  // namespace
