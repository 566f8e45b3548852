// How fast the pacing bot plays headless (no window, the null renderer, 1/60 s frames): an hour
// of its play from a fresh start, reported with how many times faster than real time it ran
// (the target is an hour in at most 4 s, 900 times real time). The second benchmark is the
// cost of one frame of the game after some minutes of the bot's play, without its decisions,
// with the number of objects in the scenes then (all, and active).
#include "app/lib/GameSession.h"
#include "app/lib/PacingBot.h"
#include "platform/engine/Log.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gobble-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~Scratch() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

std::unique_ptr<gobble::GameSession> Boot(const Scratch& folder) {
  gobble::GameOptions options;
  options.dataDir = folder.Path();
  options.assetRoot = std::string(GOBBLE_SOURCE_DIR) + "/assets";
  options.clock = platform::ParseClockTime("18.12.2026 02.54.04");
  options.seed = 1;
  options.deviceLanguage = platform::Language::English;
  // As --bot runs it: no drawing pass.
  options.draw = false;
  auto session = std::make_unique<gobble::GameSession>(options);
  if (!session->Boot()) return nullptr;
  return session;
}

// Objects in every scene, and how many of them are active.
struct ObjectCount {
  int64_t all = 0;
  int64_t active = 0;
};

void Count(const platform::GameObject& object, ObjectCount& count) {
  ++count.all;
  if (object.ActiveInHierarchy()) ++count.active;
  for (size_t i = 0; i < object.ChildCount(); ++i) Count(*object.ChildAt(i), count);
}

ObjectCount CountObjects(platform::SceneManager& scenes) {
  ObjectCount count;
  const auto countScene = [&](const platform::Scene& scene) {
    for (size_t i = 0; i < scene.RootCount(); ++i) Count(*scene.RootAt(i), count);
  };
  countScene(scenes.Persistent());
  for (size_t i = 0; i < scenes.SceneCount(); ++i)
    if (const platform::Scene* scene = scenes.SceneAt(i)) countScene(*scene);
  return count;
}

void BM_BotHour(benchmark::State& state) {
  platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
  double seconds = 0.0;
  int foods = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Scratch folder;
    auto session = Boot(folder);
    if (!session) {
      state.SkipWithError("the game did not boot");
      return;
    }
    gobble::PacingBot bot(*session);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    bot.Play(gobble::PacingBot::FramesFor(1.0));
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    foods = bot.Samples().back().foods;
    session->Shutdown();
    state.ResumeTiming();
  }
  const double perRun = seconds / static_cast<double>(state.iterations());
  state.counters["wall_s"] = perRun;
  state.counters["x_real_time"] = 3600.0 / perRun;
  state.counters["foods"] = foods;
}
BENCHMARK(BM_BotHour)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// One frame of the game after the bot has played `range(0)` minutes (the scene fuller, the
// hero bigger, more foods and effects about).
void BM_GameFrame(benchmark::State& state) {
  platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
  Scratch folder;
  auto session = Boot(folder);
  if (!session) {
    state.SkipWithError("the game did not boot");
    return;
  }
  gobble::PacingBot bot(*session);
  bot.Play(gobble::PacingBot::FramesFor(static_cast<double>(state.range(0)) / 60.0) + 600);
  for (auto _ : state) session->RunFrame();
  const ObjectCount objects = CountObjects(session->App().Scenes());
  state.counters["objects"] = static_cast<double>(objects.all);
  state.counters["active"] = static_cast<double>(objects.active);
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameFrame)->Arg(0)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
