// Gobble's executable: parses the command line, boots the game and runs it frame by frame.
#include "app/lib/GameApp.h"
#include "platform/engine/Log.h"
#include "platform/engine/WallClock.h"
#include "platform/framework/FileSystem.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace {

constexpr int kDefaultFrames = 300;

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{
      "Gobble, an eat-and-grow casual game.\n"
      "Runs the game for a number of frames of 1/60 s each, without sleeping, and can write "
      "the state it ends in."};
  bool headless = false;
  std::string dataDir;
  int frames = kDefaultFrames;
  std::string dumpState;
  std::string clock;
  std::optional<uint64_t> seed;
  std::string logFile;
  std::string assets;
  cli.add_flag("--headless", headless,
               "Run without a window (fixed 1/60 s steps, no sleeping). There is no window "
               "backend yet, so the game runs headless either way.");
  cli.add_option("--data-dir", dataDir,
                 "Folder of the player's data (settings.json); created when missing. Default: "
                 "$XDG_DATA_HOME/gobble, else ~/.local/share/gobble.");
  cli.add_option("--frames", frames, "Number of frames to run (1/60 s each).")
      ->default_val(kDefaultFrames)
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--dump-state", dumpState,
                 "Write the final state as JSON to this file: the frame count, the current "
                 "procedure, every setting as stored, and more.");
  cli.add_option("--clock", clock,
                 "Pin the wall clock at this local time, written \"dd.MM.yyyy HH.mm.ss\"; it then "
                 "moves on 1/60 s with every frame. Default: the system clock.");
  cli.add_option("--seed", seed, "Seed of the game's random source, for repeatable runs.");
  cli.add_option("--log", logFile, "Also append every log line to this file.");
  cli.add_option("--assets", assets,
                 "Folder holding GameMain/ (the game's assets). Default: $GOBBLE_ASSETS, else the "
                 "assets/ folder of the source tree.");
  CLI11_PARSE(cli, argc, argv);

  if (!logFile.empty() && !platform::Log::SetFile(logFile)) {
    platform::Log::Error("Can not write the log file '{}'.", logFile);
    return 1;
  }
  if (!headless) platform::Log::Warning("The game window comes later; running headless.");

  gobble::GameOptions options;
  options.dataDir = dataDir;
  options.assetRoot = assets;
  options.seed = seed;
  if (!clock.empty()) {
    options.clock = platform::ParseClockTime(clock);
    if (!options.clock) {
      platform::Log::Error("--clock '{}' is not a time written \"dd.MM.yyyy HH.mm.ss\".", clock);
      return 2;
    }
  }

  gobble::GameApp game(std::move(options));
  if (!game.Boot()) return 1;
  game.RunFrames(frames);

  int status = 0;
  if (!dumpState.empty()) {
    std::string error;
    if (!platform::FileSystem::Local().WriteFileAtomic(dumpState, game.DumpState().dump(2) + "\n",
                                                       true, error)) {
      platform::Log::Error("Can not write the state to '{}': {}", dumpState, error);
      status = 1;
    }
  }
  game.Shutdown();
  return status;
}
