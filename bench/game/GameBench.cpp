// The whole game, headless or drawing offscreen, in a fresh data folder:
// - from boot to the first frame of the main scene (the level loaded, the HUD up): the wall
//   time, beside the game time the flow's own delays (fades, covers) take;
// - the resident memory once there;
// - one frame of play: the hero eating with both hands, its growth and camera transitions
//   running, no renderer, with and without the drawing pass into the null renderer. Reports
//   the median and the 99th percentile.
#include "app/lib/GameApp.h"
#include "contest/GameComponent.h"
#include "contest/LevelSceneComponent.h"
#include "contest/LevelSceneInfo.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/UIFormId.h"
#include "core/events/CustomEventArgs.h"
#include "gameplay/KcalComponent.h"
#include "gameplay/Scenery.h"
#include "platform/backend/sdl/LeakCheckSupport.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return 0.0;
}

class ScratchData {
 public:
  ScratchData() {
    char pattern[] = "/tmp/gobble-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    path = made != nullptr ? made : "/tmp/gobble-bench";
  }
  ~ScratchData() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

gobble::GameOptions Options(const std::string& data, gobble::Display display) {
  gobble::GameOptions options;
  options.dataDir = data;
  options.assetRoot = std::string(GOBBLE_SOURCE_DIR) + "/assets";
  options.seed = 7;
  options.display = display;
  return options;
}

// Runs frames until the HUD is open over the level and play has begun; false after 20 s.
bool RunToMainScene(gobble::GameApp& game) {
  for (int i = 0; i < 1200; ++i) {
    game.RunFrame();
    const gobble::GameComponent* state = gobble::GameEntry::Game();
    if (state != nullptr && state->IsGameStart() &&
        gobble::UIExtension::HasUIForm(gobble::UIFormId::GameMainForm))
      return true;
  }
  return false;
}

void StartToMainScene(benchmark::State& state, gobble::Display display) {
  double gameSeconds = 0.0;
  double rss = 0.0;
  for (auto _ : state) {
    ScratchData data;
    const auto start = Clock::now();
    gobble::GameApp game(Options(data.path, display));
    if (!game.Boot() || !RunToMainScene(game)) {
      state.SkipWithError("the game did not reach the main scene");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    gameSeconds = game.GameSeconds();
    rss = std::max(rss, ResidentMegabytes());
  }
  state.counters["game_s"] = gameSeconds;
  state.counters["rss_MB"] = rss;
}

void BM_StartToMainSceneHeadless(benchmark::State& state) {
  StartToMainScene(state, gobble::Display::None);
}
void BM_StartToMainSceneOffscreen(benchmark::State& state) {
  StartToMainScene(state, gobble::Display::Offscreen);
}

// Times each frame of the benchmark's loop by hand (after `before` runs, untimed) and reports
// the median and the 99th percentile in microseconds.
template <class Before>
void TimeFrames(benchmark::State& state, gobble::GameApp& game, Before before) {
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    before();
    const auto start = Clock::now();
    game.RunFrame();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    micros.push_back(us);
    state.SetIterationTime(us * 1e-6);
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  }
}

// `draw` false skips the drawing pass into the null renderer, as the pacing bot does.
void PlayFrameBothHands(benchmark::State& state, bool draw) {
  ScratchData data;
  gobble::GameOptions options = Options(data.path, gobble::Display::None);
  options.draw = draw;
  gobble::GameApp game(options);
  if (!game.Boot() || !RunToMainScene(game)) {
    state.SkipWithError("the game did not reach the main scene");
    return;
  }
  // Both hands busy, kcal (and so the body, camera and sky) changing all the time.
  for (const int32_t buff : {1, 2, 3})
    gobble::FireCustom(*gobble::GameEntry::Event(), nullptr, gobble::CustomEventId::BuffStart,
                       buff);
  game.RunFrames(120);
  int64_t frame = 0;
  TimeFrames(state, game, [&] {
    if (++frame % 600 == 0) gobble::GameEntry::Kcal()->InitKcal(0);  // never full for long
  });
}

void BM_PlayFrameBothHands(benchmark::State& state) {
  PlayFrameBothHands(state, true);
}

void BM_PlayFrameBothHandsNoDraw(benchmark::State& state) {
  PlayFrameBothHands(state, false);
}

// One drawn frame of play (offscreen GL) with the hero grown to `state.range(0)` kcal: the
// scenery of that size (room, town, clouds and fields, mountains, planet and stars) drawn with
// the hero, the foods and the HUD.
// `scenery` false hides the level's scenery, for the cost of the world by itself.
void WorldFrameOffscreen(benchmark::State& state, bool scenery) {
  ScratchData data;
  gobble::GameApp game(Options(data.path, gobble::Display::Offscreen));
  if (!game.Boot() || !RunToMainScene(game)) {
    state.SkipWithError("the game did not reach the main scene");
    return;
  }
  gobble::GameEntry::Kcal()->InitKcal(state.range(0));
  gobble::GameEntry::Kcal()->UpdateAllKcalUI();
  game.RunFrames(150);  // the camera, the body and the scenery settle
  if (!scenery) {
    const gobble::LevelSceneInfo* info = gobble::GameEntry::LevelScene()->Info();
    std::vector<gobble::Scenery*> found;
    if (info != nullptr && info->Owner() != nullptr && info->Owner()->GetScene() != nullptr)
      info->Owner()->GetScene()->GetComponents(found, true);
    for (gobble::Scenery* s : found) s->Owner()->SetActive(false);
  }
  TimeFrames(state, game, [] {});
}

void BM_WorldFrameOffscreen(benchmark::State& state) {
  WorldFrameOffscreen(state, true);
}
void BM_WorldFrameOffscreenNoScenery(benchmark::State& state) {
  WorldFrameOffscreen(state, false);
}

}  // namespace

// The world frames at the growth pictures' sizes, timed by hand around each frame.
void WorldSizes(benchmark::internal::Benchmark* b) {
  for (const int64_t kcal :
       {int64_t{0}, int64_t{3000}, int64_t{300000}, int64_t{3000000}, int64_t{10000000000}})
    b->Arg(kcal);
  b->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_WorldFrameOffscreen)->Apply(WorldSizes);
BENCHMARK(BM_WorldFrameOffscreenNoScenery)->Apply(WorldSizes);
BENCHMARK(BM_StartToMainSceneHeadless)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToMainSceneOffscreen)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFrameBothHands)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameBothHandsNoDraw)
    ->UseManualTime()
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  platform::KeepGlDriversLoaded();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
