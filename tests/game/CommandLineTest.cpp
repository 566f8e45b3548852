// The command-line driver, run as a separate process the way anyone runs it: the headless run,
// the window (on SDL's offscreen driver here) and screenshots.
#include "GameTestSupport.h"
#include "platform/render/Image.h"
#include "platform/render/PngCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace gobble_test {
namespace {

TEST(CommandLineTest, HeadlessRunDumpsTheStateItEndsIn) {
  ScratchFolder folder;
  const std::string dump = folder.Path() + "/state.json";
  const std::string log = folder.Path() + "/gobble.log";
  const ProcessResult run = RunGobble(
      "--headless --data-dir '" + folder.Path() + "/data' --dump-state '" + dump + "' --clock '" +
      kClockText + "' --seed 3 --log '" + log + "' --assets '" + SourceAssets() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  const nlohmann::json state = ReadJson(dump);
  ASSERT_TRUE(state.is_object()) << ReadText(dump);
  EXPECT_EQ(state["frame"], 300);  // the default
  EXPECT_NEAR(state["gameSeconds"].get<double>(), 5.0, 1e-9);
  // The pinned clock moved on with the frames.
  EXPECT_EQ(state["clock"], "18.12.2026 02.54.09");
  EXPECT_EQ(state["settings"]["Setting.Game.OpenCount"], 1);
  EXPECT_EQ(state["settings"]["Setting.Time.FirstOpen"], kClockText);
  EXPECT_TRUE(state["dataNodes"].is_object());
  EXPECT_EQ(state["log"]["errors"], 0);
  EXPECT_NE(ReadText(log).find("Load dictionary 'Assets/GameMain/Localization/"),
            std::string::npos);
}

// A termination signal ends a headless run as closing the window ends a windowed one: the
// state is dumped, the settings and their backup are flushed, the last line is logged.
TEST(CommandLineTest, TerminationSignalsShutTheGameDownCleanly) {
  for (const auto& [name, number] : {std::pair{"TERM", 15}, {"INT", 2}, {"HUP", 1}}) {
    SCOPED_TRACE(name);
    ScratchFolder folder;
    const std::string log = folder.Path() + "/gobble.log";
    const std::string dump = folder.Path() + "/state.json";
    // A run far too long to end by itself, signalled once it has booted and played a little.
    const std::string command =
        "sh -c '\"$0\" --headless --frames 30000000 --data-dir \"$1/data\" --dump-state "
        "\"$1/state.json\" "
        "--log \"$1/gobble.log\" --assets \"$2\" >/dev/null 2>&1 & pid=$!; "
        "n=0; until grep -q \"Init sdk complete\" \"$1/gobble.log\" 2>/dev/null || [ $n -gt 600 ]; "
        "do sleep 0.05; n=$((n+1)); done; sleep 0.3; kill -" +
        std::string(name) + " $pid; wait $pid; echo status $?' " +
        Quoted(std::string(GOBBLE_BINARY_DIR) + "/gobble") + " " + Quoted(folder.Path()) + " " +
        Quoted(SourceAssets());
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
    EXPECT_NE(output.find("status " + std::to_string(128 + number)), std::string::npos) << output;
    const nlohmann::json state = ReadJson(dump);
    ASSERT_TRUE(state.is_object()) << "no state dump";
    EXPECT_GT(state["frame"].get<int64_t>(), 0);
    const std::string text = ReadText(log);
    EXPECT_NE(text.find("Gobble shut down after"), std::string::npos)
        << text.substr(text.size() - 400);
    // The backup holds the last save, not an older one.
    EXPECT_EQ(ReadText(folder.Path() + "/data/settings.json.bak"),
              ReadText(folder.Path() + "/data/settings.json"));
  }
}

// A settings file that is there but cannot be read is not damage: the game refuses to start
// and leaves the folder as it is.
TEST(CommandLineTest, AnUnreadableSettingsFileRefusesToStartAndTouchesNothing) {
  ScratchFolder folder;
  // A folder where the file should be cannot be read as one (file permissions cannot stop the
  // root user these tests may run as).
  std::filesystem::create_directories(folder.Path() + "/data/settings.json");
  const ProcessResult run =
      RunGobble("--headless --frames 30 --data-dir " + Quoted(folder.Path() + "/data") +
                " --assets " + Quoted(SourceAssets()));
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("Gobble cannot start: the settings file"), std::string::npos)
      << run.output;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "/data"))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
}

TEST(CommandLineTest, AdsOptionSetsTheStandInNetworksBehaviour) {
  ScratchFolder folder;
  const std::string dump = folder.Path() + "/state.json";
  const std::string common = "--headless --frames 300 --data-dir '" + folder.Path() +
                             "/data' --dump-state '" + dump + "' --assets '" + SourceAssets() + "'";
  // By default an ad is ready within a couple of seconds; with no fill it never is.
  ASSERT_EQ(RunGobble(common).status, 0);
  EXPECT_EQ(ReadJson(dump)["ads"]["adsReady"], true);
  const ProcessResult empty = RunGobble(common + " --ads fillRate=0 --ads noSuchSetting=1");
  ASSERT_EQ(empty.status, 0) << empty.output;
  EXPECT_EQ(ReadJson(dump)["ads"]["adsReady"], false);
  EXPECT_NE(empty.output.find("'noSuchSetting' is not an ad setting"), std::string::npos);
}

TEST(CommandLineTest, NetOptionSetsTheNetworkTheGameSees) {
  ScratchFolder folder;
  const std::string dump = folder.Path() + "/state.json";
  // 26 s: one whole sampling window.
  const std::string common = "--headless --frames 1560 --data-dir '" + folder.Path() +
                             "/data' --dump-state '" + dump + "' --assets '" + SourceAssets() + "'";
  ASSERT_EQ(RunGobble(common + " --net on").status, 0);
  EXPECT_EQ(ReadJson(dump)["net"]["reachable"], true);
  EXPECT_EQ(ReadJson(dump)["net"]["blockerOpen"], false);
  ASSERT_EQ(RunGobble(common + " --net off").status, 0);
  EXPECT_EQ(ReadJson(dump)["net"]["reachable"], false);
  EXPECT_EQ(ReadJson(dump)["net"]["blockerOpen"], true);
  EXPECT_NE(RunGobble(common + " --net maybe").status, 0);
}

TEST(CommandLineTest, LanguageOptionPinsTheDeviceLanguage) {
  ScratchFolder folder;
  const std::string dump = folder.Path() + "/state.json";
  const ProcessResult run = RunGobble(
      "--headless --frames 30 --language ChineseSimplified "
      "--data-dir '" +
      folder.Path() + "/data' --dump-state '" + dump + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadJson(dump)["language"], "ChineseSimplified");
}

TEST(CommandLineTest, WindowRunsInRealTimeAndSavesWhenItLeaves) {
  ScratchFolder folder;
  const std::string dump = folder.Path() + "/s.json";
  const ProcessResult run =
      RunGobble("--frames 20 --data-dir '" + folder.Path() + "/data' --dump-state '" + dump +
                "' --clock '" + kClockText + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("on the 'offscreen' driver"), std::string::npos) << run.output;
  const nlohmann::json state = ReadJson(dump);
  EXPECT_EQ(state["frame"], 20);
  // Real frames: their length is measured, not fixed (at most a tenth of a second each).
  EXPECT_GT(state["gameSeconds"].get<double>(), 0.0);
  EXPECT_LE(state["gameSeconds"].get<double>(), 2.0);
  const nlohmann::json saved = ReadJson(folder.Path() + "/data/settings.json");
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["Setting.Game.OpenCount"], 1);
}

TEST(CommandLineTest, BadArgumentsFail) {
  ScratchFolder folder;
  EXPECT_EQ(RunGobble("--headless --data-dir '" + folder.Path() + "' --clock '31.02.2026 10.00.00'")
                .status,
            2);
  EXPECT_NE(RunGobble("--headless --frames -4").status, 0);
  EXPECT_NE(RunGobble("--headless --no-such-option").status, 0);
  EXPECT_NE(RunGobble("--headless --language Klingon").status, 0);
  EXPECT_NE(RunGobble("--headless --at 3").status, 0);  // --at needs --screenshot
  // A script or a replay drives the game without a window.
  EXPECT_EQ(RunGobble("--script - --data-dir '" + folder.Path() + "' < /dev/null").status, 2);
  EXPECT_EQ(RunGobble("--replay nothing.rec").status, 2);
}

// Amounts past the caps would run for years (or, cast to whole frames, wrap round to none), and
// a clock past 2188 would wrap round to 1677 once it moves: each is refused before the game boots,
// with exit 2 and the line that says why.
TEST(CommandLineTest, AmountsPastTheirCapsAreRefused) {
  ScratchFolder folder;
  const std::string data = " --data-dir " + Quoted(folder.Path() + "/data");
  const std::string shot = " --screenshot " + Quoted(folder.Path() + "/shot.png");
  for (const auto& [arguments, line] : std::vector<std::pair<std::string, std::string>>{
           {"--headless --frames 999999999999", "--frames 999999999999 is more than"},
           {"--headless --bot 1e300", "--bot 1e+300 is not a number of hours from 0 to 168"},
           {"--headless --bot nan", "--bot nan is not a number of hours"},
           {"--headless --at nan" + shot, "--at nan is not a number of game seconds"},
           {"--headless --at 1e300" + shot, "--at 1e+300 is not a number of game seconds"},
           {"--headless --clock '01.01.2300 00.00.00'",
            "--clock '01.01.2300 00.00.00' is out of range: the clock holds times from"}}) {
    SCOPED_TRACE(arguments);
    const ProcessResult run = RunGobble(arguments + data);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(line), std::string::npos) << run.output;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/data"));  // nothing booted
}

TEST(CommandLineTest, HelpExplainsEveryOption) {
  const ProcessResult run = RunGobble("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* option :
       {"--headless", "--data-dir", "--frames", "--dump-state", "--clock", "--seed", "--language",
        "--log", "--assets", "--script", "--screenshot", "--at", "--record", "--replay"})
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

// The shot is the frame at that game time: before the first scene, the sky of an empty
// balance as the level draws it, dark at the top and light at the bottom (the splash card in
// the middle leaves the edges to the sky).
void ExpectSkyPicture(const std::string& path, int width, int height) {
  const std::string bytes = ReadText(path);
  ASSERT_FALSE(bytes.empty()) << path;
  platform::Image image;
  std::string error;
  ASSERT_TRUE(platform::PngCodec::Decode(
      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), image, error))
      << path << ": " << error;
  EXPECT_EQ(image.width, width);
  EXPECT_EQ(image.height, height);
  const uint8_t* top = image.Pixel(width / 2, 2);
  const uint8_t* bottom = image.Pixel(width / 2, height - 3);
  // Deep blue at the top, light blue at the bottom, opaque; compared with a tolerance.
  EXPECT_NEAR(top[0], 0, 12);
  EXPECT_NEAR(top[2], 0.37 * 255, 12);
  EXPECT_NEAR(bottom[0], 0.69 * 255, 12);
  EXPECT_NEAR(bottom[2], 255, 12);
  EXPECT_EQ(top[3], 255);
}

TEST(CommandLineTest, ScreenshotIsTheFrameAtTheGivenGameTime) {
  ScratchFolder folder;
  const std::string shot = folder.Path() + "/at.png";
  const std::string dump = folder.Path() + "/s.json";
  const ProcessResult headless =
      RunGobble("--headless --frames 10 --screenshot '" + shot + "' --at 0.05 --data-dir '" +
                folder.Path() + "/data' --dump-state '" + dump + "'");
  ASSERT_EQ(headless.status, 0) << headless.output;
  // Taken at frame 3 (0.05 s), before any scene is loaded.
  EXPECT_NE(headless.output.find("Screenshot of frame 3 (0.050 s"), std::string::npos)
      << headless.output;
  EXPECT_EQ(ReadJson(dump)["frame"], 10);
  ExpectSkyPicture(shot, 720, 1280);

  const std::string windowShot = folder.Path() + "/window.png";
  const ProcessResult window = RunGobble("--frames 15 --screenshot '" + windowShot +
                                         "' --at 0 --data-dir '" + folder.Path() + "/data'");
  ASSERT_EQ(window.status, 0) << window.output;
  ExpectSkyPicture(windowShot, 540, 960);
}

}  // namespace
}  // namespace gobble_test
