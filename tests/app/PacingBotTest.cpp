// The pacing bot in the whole game from a fresh start: ten minutes of its play reach the
// second food within two minutes and get past the offers and ads on the way; its command line
// writes a well-formed report.
#include "../game/GameTestSupport.h"
#include "app/lib/GameSession.h"
#include "app/lib/PacingBot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace gobble_test {
namespace {

using gobble::PacingBot;
using gobble::PacingSample;

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

// Every field a plain number: the minute with three decimals, the rest whole numbers.
::testing::AssertionResult IsReportLine(const std::string& line) {
  const std::vector<std::string> fields = Split(line, ',');
  if (fields.size() != 8) return ::testing::AssertionFailure() << "not 8 fields: " << line;
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string& f = fields[i];
    char* end = nullptr;
    if (i == 0) {
      std::strtod(f.c_str(), &end);
      if (f.empty() || *end != '\0' || f.find('.') != f.size() - 4)
        return ::testing::AssertionFailure() << "minute '" << f << "' in " << line;
    } else {
      std::strtoll(f.c_str(), &end, 10);
      if (f.empty() || *end != '\0')
        return ::testing::AssertionFailure() << "field " << i << " '" << f << "' in " << line;
    }
  }
  return ::testing::AssertionSuccess();
}

class PacingBotTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Log::StartCapture(); }
  void TearDown() override {
    session_.reset();
    platform::Log::StopCapture();
  }

  void Boot() {
    gobble::GameOptions options;
    options.dataDir = data_.Path();
    options.assetRoot = SourceAssets();
    options.clock = FixedClock();
    options.seed = 1;
    options.deviceLanguage = platform::Language::English;
    // As --bot runs it: nobody looks at the picture.
    options.draw = false;
    session_ = std::make_unique<gobble::GameSession>(options);
    ASSERT_TRUE(session_->Boot());
  }

  ScratchFolder data_;
  std::unique_ptr<gobble::GameSession> session_;
};

TEST_F(PacingBotTest, TenMinutesFromAFreshStartReachTheSecondFoodWithinTwo) {
  Boot();
  PacingBot bot(*session_);
  bot.Play(PacingBot::FramesFor(10.0 / 60.0));

  EXPECT_EQ(bot.FramesPlayed(), 36000);
  const double second = bot.MinuteOfFoods(2);
  EXPECT_GT(second, 0.0);
  EXPECT_LE(second, 2.0);
  // The third food brings the offers: the bot turned them down and sat through the ads.
  EXPECT_GT(bot.MinuteOfFoods(4), 0.0) << "fewer than four foods in ten minutes";
  const gobble::PacingTally& tally = bot.Tally();
  EXPECT_GT(tally.taps, 1000);
  EXPECT_GT(tally.sales, 0);
  EXPECT_GE(tally.foodsBought, 3);
  EXPECT_GT(tally.levelsBought, 0);
  EXPECT_GT(tally.offersDeclined, 0);
  EXPECT_GT(tally.adsClosed, 0);

  // A sample at the start, every minute and at each food; time and foods only go forward, and
  // what the samples say is what the game holds.
  const std::vector<PacingSample>& samples = bot.Samples();
  ASSERT_GE(samples.size(), 11u + 3u);
  EXPECT_EQ(samples.front().minute, 0.0);
  EXPECT_EQ(samples.back().minute, 10.0);
  for (size_t i = 1; i < samples.size(); ++i) {
    EXPECT_LE(samples[i - 1].minute, samples[i].minute) << i;
    EXPECT_LE(samples[i - 1].foods, samples[i].foods) << i;
  }
  const nlohmann::json state = session_->DumpState();
  EXPECT_EQ(state["coin"], samples.back().coins);
  EXPECT_EQ(state["kcal"]["all"], samples.back().kcal);
  EXPECT_EQ(state["hero"]["levels"]["earning"], samples.back().lvEarning);
  EXPECT_GT(samples.back().lvEarning + samples.back().lvMaxKcal, 2);
}

TEST_F(PacingBotTest, CommandLineWritesTheReport) {
  ScratchFolder out;
  const std::string report = out.Path() + "/bot.csv";
  const ProcessResult run =
      RunGobble("--headless --data-dir " + Quoted(data_.Path()) + " --clock " + Quoted(kClockText) +
                " --seed 1 --bot 0.05 --bot-report " + Quoted(report));
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> lines = Split(ReadText(report), '\n');
  ASSERT_GE(lines.size(), 5u) << ReadText(report);
  EXPECT_EQ(lines.front(), PacingBot::kCsvHeader);
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_TRUE(IsReportLine(lines[i])) << i;
  EXPECT_EQ(Split(lines[1], ',')[0], "0.000");
  EXPECT_EQ(Split(lines.back(), ',')[0], "3.000");
}

TEST_F(PacingBotTest, CommandLineRefusesABotWithoutHeadlessOrWithAScript) {
  struct Case {
    const char* arguments;
    const char* says;
  };
  const Case cases[] = {
      {"--bot 1", "--bot plays without a window"},
      {"--headless --bot 1 --script x.qa", "excludes"},
      {"--headless --bot-report r.csv", "requires"},
      {"--headless --bot -1", "--bot"},
  };
  for (const Case& c : cases) {
    const ProcessResult run = RunGobble("--data-dir " + Quoted(data_.Path()) + " " + c.arguments);
    EXPECT_NE(run.status, 0) << c.arguments;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
  }
}

}  // namespace
}  // namespace gobble_test
