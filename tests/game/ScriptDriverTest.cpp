// `gobble --headless --script`: exit codes, what a failure says, and a recorded session that
// replays into the same state.
#include "GameTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace gobble_test {
namespace {

// Runs the game as a process of its own on a script. A test's files and saves lie in one scratch
// folder, and GoogleTest makes a new fixture object for each test, so tests do not see each
// other's data.
class ScriptDriverTest : public ::testing::Test {
 protected:
  // The clock and the seed are fixed, so a script can expect exact times. Every call in one test
  // uses the same script file and data folder: a second call overwrites the script and starts on
  // the data the first one left. extra goes last on the command line.
  ProcessResult Run(const std::string& script, const std::string& extra = "") {
    const std::string file = folder_.Path() + "/test.qa";
    WriteText(file, script);
    return RunGobble("--headless --data-dir " + Quoted(folder_.Path() + "/data") + " --clock " +
                     Quoted(kClockText) + " --seed 5 --script " + Quoted(file) + " " + extra);
  }
  // Not quoted: the callers put it bare into script lines and wrap it in Quoted for the command
  // line.
  std::string Path(const std::string& name) const { return folder_.Path() + "/" + name; }

  ScratchFolder folder_;
};

TEST_F(ScriptDriverTest, PassingScriptExitsZero) {
  const ProcessResult run =
      Run("expect /frame == 0\n"
          "until /procedure == \"ProcedurePreload\" within 1\n"
          "frames 30\n"
          "expect /settings/Setting.Game.OpenCount == 1\n"
          "expect /settings/Setting.Time.FirstOpen == \"18.12.2026 02.54.04\"\n"
          "clock +1d\n"
          "expect /clock contains \"19.12.2026\"\n"
          "dump " +
          Path("mid.json") +
          "\n"
          "quit\n"
          "expect /frame == -1\n");  // after quit: never run
  // One failed expect would give 1, so this covers all of them, and the last one, which no frame
  // number can meet, shows that quit ended the script.
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(ReadJson(Path("mid.json")).is_object());
}

TEST_F(ScriptDriverTest, FailedExpectNamesLinePointerExpectedAndActualAndStops) {
  const ProcessResult run =
      Run("frames 30\n"
          "# a comment line still counts\n"
          "expect /settings/Setting.Game.OpenCount == 7\n"
          "dump " +
          Path("after.json") + "\n");
  // 1 is a script that ran and failed; 2, further down, is one that was refused before running.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("line 3:"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("/settings/Setting.Game.OpenCount: expected == 7, actual 1"),
            std::string::npos)
      << run.output;
  // The dump stands after the failed line, so it must not have been written; an empty read is
  // taken as no file.
  EXPECT_TRUE(ReadText(Path("after.json")).empty());
}

TEST_F(ScriptDriverTest, UntilFailsAfterItsTimeOfGameTime) {
  const ProcessResult run =
      Run("until /frame > 1000 within 0.5\n", "--dump-state " + Quoted(Path("s.json")));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("did not hold within 0.5 s (30 frames): actual 30"), std::string::npos)
      << run.output;
  // 0.5 s at 60 frames a second is 30 frames, and the state is dumped although the script failed.
  EXPECT_EQ(ReadJson(Path("s.json"))["frame"], 30);
}

TEST_F(ScriptDriverTest, WrongScriptRunsNothingAndExitsTwo) {
  const ProcessResult run = Run("dump " + Path("early.json") +
                                    "\n"
                                    "frames 10\n"
                                    "wobble 3\n"
                                    "expect /frame = 3\n",
                                "--dump-state " + Quoted(Path("s.json")));
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find(":3: unknown command 'wobble'"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(":4: unknown operator '='"), std::string::npos) << run.output;
  // Not even the good lines before the wrong ones ran, and the game never booted.
  EXPECT_TRUE(ReadText(Path("early.json")).empty());
  EXPECT_TRUE(ReadText(Path("s.json")).empty());
  EXPECT_TRUE(ReadText(Path("data/settings.json")).empty());
}

TEST_F(ScriptDriverTest, ScriptFromStandardInput) {
  WriteText(Path("in.qa"), "frames 3\nexpect /frame == 3\n");
  // Not through Run, which always names a file: "-" reads the script from standard input, which
  // the "<" fills from in.qa.
  const ProcessResult run = RunGobble("--headless --data-dir " + Quoted(Path("data")) +
                                      " --script - < " + Quoted(Path("in.qa")));
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(ScriptDriverTest, WhatCanNotBeDoneFailsClearly) {
  // Each command is well formed but finds nothing to act on: a handler bound to no button, a form
  // that is not open, an object path that leads nowhere. @ picks a button by its handler, a plain
  // path by object names.
  const struct {
    std::string command;
    std::string says;
  } lines[] = {{"click GameMainForm/@OnNoSuchHandler",
                "no active button of 'GameMainForm' is bound to 'OnNoSuchHandler'"},
               {"type PlayerCreateForm/Name hello",
                "no open form has an active object at 'PlayerCreateForm/Name' (no form named "
                "'PlayerCreateForm' is open)"},
               {"click SceneChangeForm/NoSuchButton",
                "no open form has an active object at 'SceneChangeForm/NoSuchButton'"}};
  // One run for each command, since the first failure ends a script. The runs share the data
  // folder, so the later ones do not begin on an empty one.
  for (const auto& line : lines) {
    // Two seconds in, the HUD is open over the level.
    const ProcessResult run = Run("seconds 2\n" + line.command + "\n");
    EXPECT_EQ(run.status, 1) << line.command;
    EXPECT_NE(run.output.find(line.says), std::string::npos) << line.command << "\n" << run.output;
  }
}

// Waiting for an ad takes two steps, showing and then not showing: right after the click the
// overlay may not be up yet, and the second wait alone would hold at once. /food/lock/1 is the
// second food, 0 while locked and 1 once unlocked. The ad that is not ready is checked the other
// way, by 30 frames that end without an overlay.
TEST_F(ScriptDriverTest, AdsCommandSetsTheOutcomeOfEveryComingAdUntilReset) {
  // The next food for an ad: an early close pays nothing, twice, and the outcome lasts over a
  // restart; not-ready leaves the rewarded unit empty; after the reset the ad pays again.
  const ProcessResult run =
      Run("seconds 2\n"
          "restart\n"
          "seconds 3\n"
          // The offline offer of the new run covers the HUD: collected first.
          "click OfflineKcalForm/@OnGetBaseKcalButtonClick\n"
          "until /offline/formOpen == false within 10\n"
          "ads rewarded close-early\n"
          "expect /ads/forced/rewarded == \"close-early\"\n"
          "expect /ads/forced/interstitial == null\n"
          "click GameMainForm/@OnUnlockNextFoodWithAdsButtonClick\n"
          "until /ads/overlay/showing == true within 2\n"
          "expect /timeScale == 0\n"
          "until /ads/overlay/showing == false within 10\n"
          "frames 2\n"
          "expect /food/lock/1 == 0\n"
          "expect /timeScale == 1\n"
          "restart\n"
          "seconds 3\n"
          // The offline offer of the new run covers the HUD: collected first.
          "click OfflineKcalForm/@OnGetBaseKcalButtonClick\n"
          "until /offline/formOpen == false within 10\n"
          "expect /ads/forced/rewarded == \"close-early\"\n"
          "click GameMainForm/@OnUnlockNextFoodWithAdsButtonClick\n"
          "until /ads/overlay/showing == true within 2\n"
          "until /ads/overlay/showing == false within 10\n"
          "frames 2\n"
          "expect /food/lock/1 == 0\n"
          "ads rewarded not-ready\n"
          "seconds 1.5\n"
          "expect /ads/adsReady == false\n"
          "click GameMainForm/@OnUnlockNextFoodWithAdsButtonClick\n"
          "frames 30\n"
          "expect /ads/overlay/showing == false\n"
          "expect /food/lock/1 == 0\n"
          "ads reset\n"
          "expect /ads/forced/rewarded == null\n"
          "until /ads/adsReady == true within 2\n"
          "click GameMainForm/@OnUnlockNextFoodWithAdsButtonClick\n"
          "until /ads/overlay/showing == true within 2\n"
          "until /ads/overlay/showing == false within 10\n"
          "frames 2\n"
          "expect /food/lock/1 == 1\n");
  // The script does the checking: any expect or until that fails makes this 1, and the output
  // names its line.
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(ScriptDriverTest, RecordedSessionReplaysIntoTheSameState) {
  // An offscreen run (the screenshot asks for GL) driven by taps, a drag, clock moves and a
  // restart.
  const ProcessResult recorded = Run(
      "frames 20\n"
      "tap\n"
      "tap 100 900\n"
      "touch down 200 200\n"
      "touch move 260 300\n"
      "touch up\n"
      "clock +3h\n"
      "screenshot " +
          Path("shot.png") +
          "\n"
          "restart\n"
          "frames 15\n"
          "tap 500 500\n"
          "kill\n"
          "frames 12\n",
      "--record " + Quoted(Path("play.rec")) + " --dump-state " + Quoted(Path("recorded.json")));
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  ASSERT_FALSE(ReadText(Path("shot.png")).empty());

  // No data folder, clock or seed is given: the replay has to take them from the recording.
  const ProcessResult replayed = RunGobble("--headless --replay " + Quoted(Path("play.rec")) +
                                           " --dump-state " + Quoted(Path("replayed.json")));
  ASSERT_EQ(replayed.status, 0) << replayed.output;

  nlohmann::json a = ReadJson(Path("recorded.json"));
  nlohmann::json b = ReadJson(Path("replayed.json"));
  ASSERT_TRUE(a.is_object() && b.is_object());
  // The count begins again with each start, so only the frames after the kill are in it.
  EXPECT_EQ(a["frame"], 12);
  // The first start, the restart and the start after the kill.
  EXPECT_EQ(a["settings"]["Setting.Game.OpenCount"], 3);
  // Member by member first, so that a difference is reported by name before the whole states are
  // compared.
  for (const char* member : {"frame", "gameSeconds", "clock", "procedure", "settings", "dataNodes",
                             "kcal", "coin", "hero", "language"})
    EXPECT_EQ(a[member], b[member]) << member;
  // Everything else matches too.
  EXPECT_EQ(a, b);
}

// Every way a recording can be wrong is refused with exit 2 and the line that says why, and the
// replay's temporary data folder is gone afterwards, as after a good replay.
TEST_F(ScriptDriverTest, ReplayRefusesABrokenRecordingAndLeavesNoTemporaryFolder) {
  // A header and a frame that replay well, as the run at the end shows, so a refusal comes from
  // the one line a case gets wrong.
  const std::string header = "{\"gobbleRecording\": 1, \"seed\": 1, \"clock\": 0}\n";
  const std::string frame = "{\"dt\": 0.016, \"clock\": 0, \"touches\": []}\n";
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    std::string text;
    std::string line;
  };
  const std::vector<Case> cases = {
      {header + "not json\n", "line 2 is not a JSON object"},
      {"{\"gobbleRecording\": 1, \"seed\": 1, \"clock\": 0, \"dataFolder\": "
       "{\"../outside.json\": {\"text\": \"x\"}}}\n",
       "not a plain relative path"},
      {"{\"gobbleRecording\": \"1\", \"seed\": 1, \"clock\": 0}\n" + frame,
       "does not start with a recording header of version 1"},
      {"{\"gobbleRecording\": 1, \"seed\": 1, \"clock\": 9223372036854775000}\n" + frame,
       "line 1: the clock lies outside"},
      {header + "{\"dt\": 0.016, \"clock\": 9223372036854775807, \"touches\": []}\n",
       "line 2: the clock lies outside"},
      {header + frame + "{\"dt\": 1e300, \"clock\": 0, \"touches\": []}\n",
       "line 3 is not a frame (dt of 0 to a week"},
      {header + "{\"dt\": 0.016, \"clock\": 0, \"touches\": " + deep + "}\n",
       "line 2 is not a JSON object: it nests deeper than"},
      {header + "{\"type\": 3, \"text\": \"x\"}\n", "line 2: a type needs a path and a text"},
      {header + "{\"ads\": \"rewarded\", \"outcome\": \"later\"}\n",
       "line 2: not an ad kind and outcome"},
      {header + "{\"killAfter\": 1e9}\n", "line 2: killAfter needs"},
      {header + "{\"reboot\": 1}\n", "line 2: unknown reboot '1'"},
  };
  const std::string temp = Path("tmp");
  std::filesystem::create_directories(temp);
  // The games started below inherit this, so their temporary folders land where the test can look.
  // Up to the unsetenv only EXPECT is used: an ASSERT would return early and leave TMPDIR set for
  // the tests that follow.
  setenv("TMPDIR", temp.c_str(), 1);
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.line);
    WriteText(Path("bad.rec"), bad.text);
    const ProcessResult run = RunGobble("--headless --replay " + Quoted(Path("bad.rec")));
    EXPECT_EQ(run.status, 2) << run.output.substr(0, 2000);
    EXPECT_NE(run.output.find(bad.line), std::string::npos) << run.output.substr(0, 2000);
    // Checked after each case, so that a folder left behind is reported with the case that left
    // it.
    EXPECT_TRUE(std::filesystem::is_empty(temp));
  }
  WriteText(Path("good.rec"), header + frame + frame);
  const ProcessResult good = RunGobble("--headless --replay " + Quoted(Path("good.rec")));
  unsetenv("TMPDIR");
  EXPECT_EQ(good.status, 0) << good.output;
  EXPECT_NE(good.output.find("Replayed 2 frames."), std::string::npos) << good.output;
  EXPECT_TRUE(std::filesystem::is_empty(temp));
}

// What a script does besides its fingers (a click, forced ads, the network, a kill after some
// saves) is in the recording too: the replay unlocks the food through the same rewarded ad and
// ends in the same state.
TEST_F(ScriptDriverTest, RecordedClicksAndOutsideChangesReplay) {
  // The ad is expected to show and pay although the network is off, its outcome having been forced
  // before.
  const ProcessResult recorded = Run(
      "until /ads/adsReady == true within 3\n"
      "ads rewarded complete\n"
      "net off\n"
      "click GameMainForm/@OnUnlockNextFoodWithAdsButtonClick\n"
      "until /ads/overlay/showing == true within 2\n"
      "until /ads/overlay/showing == false within 10\n"
      "frames 2\n"
      "expect /food/lock/1 == 1\n"
      "ads reset\n"
      "net on\n"
      "kill after 0 saves\n"
      "frames 5\n"
      "kill\n"
      "frames 30\n",
      "--record " + Quoted(Path("play.rec")) + " --dump-state " + Quoted(Path("recorded.json")));
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  // Searched as text, so the outside changes have to be written in just this compact form.
  const std::string recording = ReadText(Path("play.rec"));
  // The click is a finger's down and up at the button, so it is in the frames' touches.
  for (const char* line : {"{\"ads\":\"rewarded\",\"outcome\":\"complete\"}", "{\"net\":false}",
                           "{\"ads\":\"reset\"}", "{\"killAfter\":0}"})
    EXPECT_NE(recording.find(line), std::string::npos) << line;

  const ProcessResult replayed = RunGobble("--headless --replay " + Quoted(Path("play.rec")) +
                                           " --dump-state " + Quoted(Path("replayed.json")));
  ASSERT_EQ(replayed.status, 0) << replayed.output;
  const nlohmann::json a = ReadJson(Path("recorded.json"));
  const nlohmann::json b = ReadJson(Path("replayed.json"));
  ASSERT_TRUE(a.is_object() && b.is_object());
  // Unlocked still after the kills; checked on its own because two runs that both lost the food
  // would be equal too.
  EXPECT_EQ(b["food"]["lock"][1], 1);
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace gobble_test
