// Gobble's executable: parses the command line, then runs the game in its window, or headless
// for a number of frames, a QA script, the replay of a recorded session or the pacing bot.
#include "app/lib/AssetLocator.h"
#include "app/lib/GameApp.h"
#include "app/lib/GameSession.h"
#include "app/lib/PacingBot.h"
#include "app/lib/RunLimits.h"
#include "app/lib/SessionRecorder.h"
#include "app/lib/SessionReplay.h"
#include "app/lib/StopSignal.h"
#include "app/lib/Version.h"
#include "app/lib/qa/QaRunner.h"
#include "app/lib/qa/QaScript.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/LeakCheckSupport.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/engine/Log.h"
#include "platform/engine/WallClock.h"
#include "platform/framework/FileSystem.h"
#include "platform/framework/LocalizationManager.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::Log;

constexpr int kDefaultFrames = 300;
// The same number as kCannotStart and QaRunner::kBadScript, so an exit status of 2 needs the
// message beside it to tell the cases apart.
constexpr int kBadUsage = 2;
// An asset the game cannot run without failed to load.
constexpr int kCannotStart = 2;

// The command line after parsing. CLI11 writes into these fields through references, so the object
// must stay in place until the parse is over. An empty string or optional means that the option
// was not given.
struct Arguments {
  bool headless = false;
  std::string dataDir;
  int64_t frames = kDefaultFrames;
  // Filled in after parsing from the option's count, because frames holds 300 whether or not it
  // was typed. The window stops at a frame count only when this is true.
  bool framesGiven = false;
  std::string dumpState;
  std::string clock;
  std::optional<uint64_t> seed;
  std::string language;
  std::string logFile;
  std::string assets;
  std::string script;
  std::string screenshot;
  double at = 0.0;
  std::string record;
  std::string replay;
  bool keepRunningUnfocused = false;
  std::vector<std::string> ads;
  std::string net;
  std::optional<double> botHours;
  std::string botReport;
};

bool WriteDump(const nlohmann::json& state, const std::string& path) {
  // No path means that no dump was asked for, which counts as success; callers can therefore call
  // this without a test of their own.
  if (path.empty()) return true;
  std::string error;
  // With the replace handler, invalid UTF-8 in the state ends up as a replacement character in the
  // file and does not throw here.
  const std::string text = state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!platform::FileSystem::Local().WriteFileAtomic(path, text + "\n", true, error)) {
    Log::Error("Can not write the state to '{}': {}", path, error);
    return false;
  }
  return true;
}

bool ReadScript(const std::string& name, std::string& text) {
  // Standard input is read in blocks of up to 4096 bytes until fread returns 0. Empty input leaves
  // text empty, which is a valid script without commands.
  if (name == "-") {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) text.append(buffer, n);
    return true;
  }
  std::string error;
  if (platform::FileSystem::Local().ReadFile(name, text, error)) return true;
  Log::Error("Can not read the script '{}': {}", name, error);
  return false;
}

// A recording must replay with the same random numbers: without --seed one is drawn here.
uint64_t SeedToRecord(const Arguments& args) {
  if (args.seed) return *args.seed;
  std::random_device device;
  // One draw gives 32 bits, so two are joined into a 64-bit seed. The cast must come before the
  // shift, since shifting a 32-bit value by 32 is undefined.
  return (static_cast<uint64_t>(device()) << 32) | device();
}

// A data folder of its own for a replay, removed with everything in it when the replay ends,
// however it ends.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "gobble-replay-XXXXXX").string();
    // mkdtemp creates the folder and writes its name over the six X in place, so pattern holds the
    // real path afterwards. path_ is set only on success, and the destructor relies on that to
    // know whether there is anything to remove.
    if (!ec && mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TemporaryFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    // The overload with an error code reports a failed removal through ec; a filesystem exception
    // leaving a destructor would end the process.
    std::filesystem::remove_all(path_, ec);
  }
  // Two objects with the same path would both remove it, one of them while the other may still be
  // using the folder.
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Empty when none could be made.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Plays a recording to its end and dumps the state it reached. A missing --headless or a recording
// that does not load gives 2; a folder that could not be made, a failed run or a failed dump gives
// 1.
int Replay(const Arguments& args) {
  if (!args.headless) {
    Log::Error("--replay plays back without a window: add --headless.");
    return kBadUsage;
  }
  // A fresh folder unless one is given: the recording brings the player's data with it, and
  // must never overwrite anyone's real progress.
  std::optional<TemporaryFolder> temporary;
  std::string folder = args.dataDir;
  if (folder.empty()) {
    temporary.emplace();
    folder = temporary->Path();
    if (folder.empty()) {
      Log::Error("Can not make a temporary data folder for the replay.");
      return 1;
    }
  }
  // Declared after temporary and so destroyed before it: the folder outlives the session that
  // works in it, on the early returns too.
  gobble::SessionReplay replay;
  if (!replay.Load(args.replay, folder)) return kBadUsage;
  if (!replay.Run(args.assets)) return 1;
  int status = 0;
  // The state is taken while the session is still up, and a failed write only changes the status,
  // so Shutdown runs either way.
  if (!WriteDump(replay.Session()->DumpState(), args.dumpState)) status = 1;
  replay.Session()->Shutdown();
  return status;
}

// Amounts of play past the caps would run for years or wrap round: refused before anything
// runs. False with an Error line.
bool CheckAmounts(const Arguments& args) {
  // Without --frames the value is the default, which needs no check. Negative counts have been
  // refused by the option's own check during parsing.
  if (args.framesGiven && args.frames > gobble::kMaxRunFrames) {
    Log::Error("--frames {} is more than {} frames (a week of game time).", args.frames,
               gobble::kMaxRunFrames);
    return false;
  }
  // Written as a negated range so that NaN is refused as well: both comparisons are false for it,
  // and a test for "below 0 or above the cap" would let it pass. The test of --at below has the
  // same form.
  if (args.botHours && !(*args.botHours >= 0.0 && *args.botHours <= gobble::kMaxRunHours)) {
    Log::Error("--bot {} is not a number of hours from 0 to {} (a week).", *args.botHours,
               gobble::kMaxRunHours);
    return false;
  }
  if (!(args.at >= 0.0 && args.at <= gobble::kMaxRunSeconds)) {
    Log::Error("--at {} is not a number of game seconds from 0 to {} (a week).", args.at,
               gobble::kMaxRunSeconds);
    return false;
  }
  return true;
}

// Plays in a window until the game ends or the frame limit is reached. The order matters: the
// recorder begins before Boot, the observer is set before the first Tick, and the state is read
// before Shutdown.
int RunWindowed(const Arguments& args, gobble::GameOptions options) {
  options.display = gobble::Display::Window;
  options.pauseOnFocusLoss = !args.keepRunningUnfocused;
  // Declared before game and so destroyed after it, since the frame observer set below keeps a
  // reference to it.
  gobble::SessionRecorder recorder;
  gobble::GameApp game(options);
  if (!args.record.empty()) {
    const std::string folder =
        options.dataDir.empty() ? gobble::GameApp::DefaultDataFolder() : options.dataDir;
    // Begins before Boot so that the recording takes the data folder as it stood at the start. The
    // seed can be dereferenced because main sets one whenever --record is given.
    if (!recorder.Begin(args.record, folder, *options.seed, game.Now())) return 1;
  }
  if (!game.Boot()) {
    platform::SdlWindow::ShowErrorMessage("Gobble", "Gobble cannot start: " + game.BootFailure());
    return 1;
  }
  // A true result from Boot does not prove that there is a window to draw in, so the ability to
  // take a screenshot is used as the sign that it opened.
  if (!game.CanScreenshot()) {
    Log::Error("The game window could not be opened; run with --headless to play without one.");
    return 1;
  }
  if (recorder.IsRecording()) {
    recorder.SetLanguage(game.SystemLanguage());
    game.SetFrameObserver([&](const gobble::GameApp::FrameInput& input) {
      recorder.RecordFrame(input, game.ScreenSize());
    });
  }
  if (!args.screenshot.empty()) game.ScreenshotAt(args.screenshot, args.at);
  while (game.Tick()) {
    // The limit is tested after a Tick, so even --frames 0 goes through one.
    if (args.framesGiven && static_cast<int64_t>(game.FrameCount()) >= args.frames) break;
  }
  const bool dumped = WriteDump(game.DumpState(), args.dumpState);
  const bool started = game.StartFailure().empty();
  game.Shutdown();
  recorder.End();
  // A failed start outranks a failed dump, so the status is 2 even when the state could not be
  // written either.
  if (!started) return kCannotStart;
  return dumped ? 0 : 1;
}

// The pacing bot's run: plays, then writes its CSV to the report file or standard output.
int RunBot(const Arguments& args, gobble::GameSession& session) {
  gobble::PacingBot bot(session);
  bot.Play(gobble::PacingBot::FramesFor(*args.botHours));
  const gobble::PacingTally& tally = bot.Tally();
  const auto& samples = bot.Samples();
  // A sample covers one minute of play, so the frames divided by kSampleFrames give minutes, and
  // by 60 more, hours: at 3600 frames a sample, 108000 frames are 30 minutes, or 0.50 h. The cast
  // keeps the division from cutting this to 0. back() is valid only for a list that is not empty,
  // hence the test before it.
  Log::Info(
      "The bot played {:.2f} h: {} foods unlocked; {} taps, {} sales, {} foods and {} levels "
      "bought, {} offers declined, {} ads closed.",
      static_cast<double>(bot.FramesPlayed()) / gobble::PacingBot::kSampleFrames / 60.0,
      samples.empty() ? 0 : samples.back().foods, tally.taps, tally.sales, tally.foodsBought,
      tally.levelsBought, tally.offersDeclined, tally.adsClosed);
  const std::string csv = gobble::PacingBot::ToCsv(samples);
  if (args.botReport.empty()) {
    std::cout << csv;
    std::cout.flush();
    return 0;
  }
  std::string error;
  if (!platform::FileSystem::Local().WriteFileAtomic(args.botReport, csv, false, error)) {
    Log::Error("Can not write the bot's report to '{}': {}", args.botReport, error);
    return 1;
  }
  return 0;
}

// Runs a script, the bot or a plain number of frames in one session without a window. All three
// share the steps around them: recording starts before Boot, and afterwards come the screenshot
// check, the dump, Shutdown and the end of the recording.
int RunHeadless(const Arguments& args, gobble::GameOptions options) {
  gobble::QaScript script;
  const bool scripted = !args.script.empty();
  if (scripted) {
    std::string text;
    if (!ReadScript(args.script, text)) return kBadUsage;
    script = gobble::QaScript::Parse(text);
    // A wrong script leaves here, before a session is made. The errors go to standard error, while
    // the runner of a good script writes to standard output.
    if (!script.Ok()) return gobble::QaRunner::ReportErrors(script, args.script, std::cerr);
  }
  // An offscreen GL context is asked for only when a picture will be taken, by the option or by a
  // command in the script; other runs have no display at all.
  const bool wantsGl =
      !args.screenshot.empty() || (scripted && script.Uses(gobble::QaCommandKind::Screenshot));
  options.display = wantsGl ? gobble::Display::Offscreen : gobble::Display::None;
  // The bot's picture is never looked at: its frames skip drawing.
  if (args.botHours && !wantsGl) options.draw = false;

  gobble::GameSession session(options);
  gobble::SessionRecorder recorder;
  if (!args.record.empty()) {
    const std::string folder =
        options.dataDir.empty() ? gobble::GameApp::DefaultDataFolder() : options.dataDir;
    if (!recorder.Begin(args.record, folder, *options.seed, session.Now())) return 1;
    // The session is given the recorder's address, so the recorder has to stay alive and open
    // until Shutdown is done; End comes after it.
    session.SetRecorder(&recorder);
  }
  if (!session.Boot()) return 1;
  if (recorder.IsRecording()) recorder.SetLanguage(session.App().SystemLanguage());
  if (!args.screenshot.empty()) {
    // Tested before any play, so that a long run does not start when its picture could not be
    // taken.
    if (!session.App().CanScreenshot()) {
      Log::Error("--screenshot needs a GL context, and none could be made.");
      return 1;
    }
    session.App().ScreenshotAt(args.screenshot, args.at);
  }

  int status = 0;
  // A script and the bot each set their own length, so --frames counts only in the last branch.
  // The options exclude each other, so script and botHours are not both set.
  if (scripted) {
    gobble::QaRunner runner(session, std::cout);
    status = runner.Run(script);
  } else if (args.botHours) {
    status = RunBot(args, session);
  } else {
    // With --at 10 the default of 300 frames would stop at 5 s, so the run is stretched to the 600
    // or so frames that reach the picture. The inner maximum of 1 gives --at 0 its one frame, even
    // with --frames 0.
    int64_t frames = args.frames;
    // Run at least up to the screenshot's moment.
    if (!args.screenshot.empty())
      frames = std::max<int64_t>(
          frames, std::max<int64_t>(1, platform::HeadlessBackend::FramesFor(args.at)));
    session.RunFrames(frames);
  }
  // A script may quit, or the bot may finish, before the moment given by --at. Such a run must not
  // pass without its picture, but a status that already tells of a failure is kept.
  if (session.IsRunning() && session.App().ScreenshotPending()) {
    Log::Error("The screenshot at {} s was not taken: the run ended at {:.3f} s.", args.at,
               session.App().GameSeconds());
    if (status == 0) status = 1;
  }
  // WriteDump has to stand first in the condition: behind the status test it would be skipped
  // after a failed script, just when the state is of interest.
  if (!WriteDump(session.DumpState(), args.dumpState) && status == 0) status = 1;
  // Overrides whatever was set above: the runner gives 1 when the game cannot start, and this
  // turns it into 2.
  if (session.StartFailed()) status = kCannotStart;
  session.Shutdown();
  recorder.End();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  platform::KeepGlDriversLoaded();
  CLI::App cli{
      "Gobble, an eat-and-grow casual game.\n"
      "Opens the game window, or with --headless runs the game without one in frames of "
      "1/60 s, without sleeping: for --frames frames, through a QA script (--script), "
      "replaying a recorded session (--replay), or as the pacing bot (--bot)."};
  Arguments args;
  cli.add_flag("--headless", args.headless,
               "Run without a window (fixed 1/60 s steps, no sleeping).");
  cli.add_option("--data-dir", args.dataDir,
                 "Folder of the player's data (settings.json); created when missing. Default: "
                 "$XDG_DATA_HOME/gobble, else ~/.local/share/gobble.");
  // The pointer is kept because --bot excludes this option and because its count is read after
  // parsing.
  auto* framesOption =
      cli.add_option("--frames", args.frames,
                     "Number of frames to run headless (1/60 s each; default 300); in the "
                     "window, leave after this many frames.")
          ->check(CLI::NonNegativeNumber);
  cli.add_option("--dump-state", args.dumpState,
                 "Write the final state as JSON to this file: the frame count, the current "
                 "procedure, every setting as stored, and more.");
  cli.add_option("--clock", args.clock,
                 "Pin the wall clock at this local time, written \"dd.MM.yyyy HH.mm.ss\"; it then "
                 "moves on with every frame. Default: the system clock.");
  cli.add_option("--seed", args.seed, "Seed of the game's random source, for repeatable runs.");
  cli.add_option("--language", args.language,
                 "The device language the game sees: English or ChineseSimplified. Default: the "
                 "environment's.")
      ->check(CLI::IsMember({"English", "ChineseSimplified"}));
  cli.add_option("--log", args.logFile, "Also append every log line to this file.");
  cli.add_option("--assets", args.assets,
                 "Folder holding GameMain/ (the game's assets). Default: $GOBBLE_ASSETS, else "
                 "../share/gobble beside the executable, else (in a build folder) the source "
                 "tree's assets/.");
  cli.add_option("--script", args.script,
                 "Run this QA script headless (- reads it from standard input). Exit status: 0 "
                 "all went through, 1 a check failed, 2 the script is wrong.");
  auto* shotOption = cli.add_option("--screenshot", args.screenshot,
                                    "Write a PNG of the frame at the game time given by --at.");
  cli.add_option("--at", args.at, "Game seconds of the --screenshot frame (default 0: the first).")
      ->check(CLI::NonNegativeNumber)
      ->needs(shotOption);
  cli.add_option("--record", args.record,
                 "Record the session to this file (every frame's time, touches and wall clock, "
                 "with the seed and the starting data folder) for --replay.");
  cli.add_option("--replay", args.replay,
                 "Play a recorded session back headless (in a fresh data folder unless "
                 "--data-dir names an empty one) and end in the state it ended in.")
      ->excludes("--script")
      ->excludes("--record");
  cli.add_option("--ads", args.ads,
                 "Behaviour of the stand-in ad network, NAME=VALUE, repeatable: initDelaySeconds, "
                 "loadLatencySeconds, fillRate (0..1), displayFailRate (0..1), rewardedSeconds, "
                 "interstitialSeconds, interstitialClosableAfter, closeEarlyAfter. Defaults come "
                 "from Configs/Sdk.json.");
  cli.add_option("--net", args.net,
                 "The network as the game sees it: on (reachable) or off. Default: the "
                 "operating system's view of its network interfaces.")
      ->check(CLI::IsMember({"on", "off"}));
  auto* botOption =
      cli.add_option("--bot", args.botHours,
                     "Play headless for this many hours of play as the pacing bot (taps about 3 "
                     "times a second, sells when full, buys the cheapest useful thing, declines "
                     "every ad offer) and write its progress as CSV: minute, foods unlocked, "
                     "coins, kcal and the four upgrade levels, each minute and at each food.")
          ->check(CLI::NonNegativeNumber)
          ->excludes("--script")
          ->excludes("--replay")
          ->excludes(framesOption);
  cli.add_option("--bot-report", args.botReport,
                 "Write the bot's CSV to this file (default: standard output).")
      ->needs(botOption);
  cli.add_flag("--keep-running-unfocused", args.keepRunningUnfocused,
               "In the window, keep playing and sounding when the window loses focus.");
  std::string version = fmt::format("gobble {}", gobble::GameVersion());
  // An empty commit text leaves the version without the part in brackets.
  if (*gobble::GameCommit() != '\0') version += fmt::format(" (commit {})", gobble::GameCommit());
  cli.set_version_flag("--version", version, "Print the version and the git commit, then leave.");
  // This macro returns from main by itself for a bad option and for --help or --version, so the
  // code below runs only with a command line that parsed.
  CLI11_PARSE(cli, argc, argv);
  args.framesGiven = framesOption->count() > 0;

  if (!CheckAmounts(args)) return kBadUsage;
  gobble::InstallStopSignals();
  if (!args.logFile.empty() && !Log::SetFile(args.logFile)) {
    Log::Error("Can not write the log file '{}'.", args.logFile);
    return 1;
  }
  gobble::AssetLocator locator(gobble::AssetLocator::OfThisProcess(args.assets));
  if (const std::optional<std::string> root = locator.Find()) {
    // From here on this holds the folder that was found, not the option as typed; the replay and
    // the game options both read it.
    args.assets = *root;
  } else {
    Log::Error("{}", locator.NotFoundMessage());
    return kBadUsage;
  }
  // Taken before the game options are built, so a replay uses only the data folder, the assets and
  // the dump path; --seed, --clock, --ads, --net and --language do not reach it.
  if (!args.replay.empty()) return Replay(args);
  if (args.botHours && !args.headless) {
    Log::Error("--bot plays without a window: add --headless.");
    return kBadUsage;
  }
  if (!args.script.empty() && !args.headless) {
    Log::Error("--script drives the game without a window: add --headless.");
    return kBadUsage;
  }

  gobble::GameOptions options;
  options.dataDir = args.dataDir;
  options.assetRoot = args.assets;
  options.seed = args.seed;
  options.adOverrides = args.ads;
  // Left unset without --net, which leaves the choice to the operating system's view of the
  // network.
  if (!args.net.empty()) options.netReachable = args.net == "on";
  // Must follow the plain copy of the seed above, which may be empty. The game and the recorder
  // both read options.seed, so the recording holds the very seed the game runs on.
  if (!args.record.empty()) options.seed = SeedToRecord(args);
  // The option accepts only two language names, so the result is not tested here.
  if (!args.language.empty()) platform::TryParseLanguage(args.language, options.deviceLanguage);
  if (!args.clock.empty()) {
    std::string why;
    options.clock = platform::ParseClockTime(args.clock, &why);
    // No time but a reason means that the text had the right form and a value out of range; no
    // reason means that the form itself was wrong. Each case gets its own message.
    if (!options.clock && !why.empty()) {
      Log::Error("--clock '{}' is out of range: {}.", args.clock, why);
      return kBadUsage;
    }
    if (!options.clock) {
      Log::Error("--clock '{}' is not a time written \"dd.MM.yyyy HH.mm.ss\".", args.clock);
      return kBadUsage;
    }
  }
  // Each branch moves options, but only one of them runs, so they are moved from once.
  const int status =
      args.headless ? RunHeadless(args, std::move(options)) : RunWindowed(args, std::move(options));
  // Asked after the run has shut down, and it replaces the status of that run. By the shell's
  // convention the exit status is 128 plus the signal number: SIGTERM, 15, gives 143.
  if (gobble::StopRequested()) {
    Log::Info("Stopped by signal {}; the game shut down as when its window closes.",
              gobble::StopSignal());
    return 128 + gobble::StopSignal();
  }
  return status;
}
