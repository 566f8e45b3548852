// The eating contest in the whole game booted headless with the shipped assets, on the null
// renderer:
// - ContestFrame: one frame of the contest form with both eaters eating (the player's side
//   tapped every eight frames, the rival on its own), inside the eleven-second count. Target:
//   median at most 60 us.
// - MatchingOpen: opening the matching form until both still previews stand in it (their body
//   models and foods shown), after a first open has read the layout and the models. Target:
//   median at most 2 ms.
#include "app/lib/GameApp.h"
#include "contest/PkHero.h"
#include "contest/PkHeroModel.h"
#include "contest/PlayerKillingForm.h"
#include "contest/PlayerKillingFormData.h"
#include "contest/PlayerMatchingForm.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "gameplay/FoodComponent.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/EntityManager.h"
#include "ui/UIFormId.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using gobble::GameEntry;
using gobble::UIFormId;

// Each instance owns a new temporary folder: the constructor creates it and the destructor deletes
// it with all it holds. When the folder can't be made, path stays empty and there is nothing to
// delete.
class ScratchData {
 public:
  ScratchData() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gobble-bench-XXXXXX").string();
    // mkdtemp writes the real name over the six X's in place, so it needs a writable buffer, and
    // pattern is a usable path only once the call has succeeded.
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~ScratchData() {
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing, which must not happen
    // in a destructor.
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

// Boots a game and brings it to the state both benchmarks start from. Each early return in the
// constructor leaves ready false, so callers test ready before they use anything else.
class ContestGame {
 public:
  ContestGame() {
    gobble::GameOptions options;
    options.dataDir = data.path;
    options.assetRoot = std::string(GOBBLE_SOURCE_DIR) + "/assets";
    options.seed = 7;
    options.deviceLanguage = platform::Language::English;
    options.display = gobble::Display::None;
    options.pauseOnFocusLoss = false;
    game = std::make_unique<gobble::GameApp>(options);
    if (!game->Boot()) return;
    // The source counts its own calls, tapping or not. While tapping is set, finger 1 goes down on
    // each multiple of 8 and up on the next call: down at 248, up at 249. The lambda holds this,
    // so the object must stay where it was built.
    game->SetTouchSource([this](platform::TouchState& touches) {
      ++frame;
      if (tapping && frame % 8 == 0) touches.PushDown(1, {360.0f, 640.0f});
      if (tapping && frame % 8 == 1) touches.PushUp(1, {360.0f, 640.0f});
    });
    game->RunFrames(240);
    if (!gobble::UIExtension::HasUIForm(UIFormId::GameMainForm)) return;
    if (gobble::UGuiForm* tutorial = gobble::UIExtension::GetUIForm(UIFormId::TutorialsForm))
      tutorial->Close(true);
    // The contest benchmark serves food 3 to both eaters, so it is unlocked here.
    for (int32_t food = 2; food <= 3; ++food) GameEntry::Food()->UnlockFood(food);
    game->RunFrames(30);
    ready = true;
  }

  // Returns null for id 0, for an id the manager doesn't hold and for an entity of another type,
  // so callers need a single null test.
  static gobble::PkHero* Eater(int id) {
    platform::EntityManager* manager = GameEntry::Entity();
    return id != 0 && manager->HasEntity(id) ? dynamic_cast<gobble::PkHero*>(manager->GetEntity(id))
                                             : nullptr;
  }
  // Each pointer is tested before the next one is followed, so this can be asked at any moment,
  // even with the form closed or an eater still without its model.
  bool PreviewsShown() const {
    const auto* form = dynamic_cast<gobble::PlayerMatchingForm*>(
        gobble::UIExtension::GetUIForm(UIFormId::PlayerMatchingForm));
    if (form == nullptr) return false;
    const gobble::PkHero* a = Eater(form->HeroEntityId1());
    const gobble::PkHero* b = Eater(form->HeroEntityId2());
    return a != nullptr && b != nullptr && a->GetHeroModel() != nullptr &&
           b->GetHeroModel() != nullptr && a->GetHeroModel()->RightFood() != nullptr &&
           b->GetHeroModel()->RightFood() != nullptr;
  }
  // Opens the matching form and runs frames until both previews stand; false when they never do.
  bool OpenMatching() {
    game->Loop().MakeCurrent();
    if (!gobble::UIExtension::OpenUIForm(UIFormId::PlayerMatchingForm).has_value()) return false;
    // The previews are checked before each frame, so an open that shows them at once runs none.
    // The limit of 120 frames ends the wait when they never appear.
    for (int i = 0; i < 120 && !PreviewsShown(); ++i) game->RunFrame();
    return PreviewsShown();
  }
  void CloseMatching() {
    if (gobble::UGuiForm* form = gobble::UIExtension::GetUIForm(UIFormId::PlayerMatchingForm))
      gobble::UIExtension::CloseUIForm(*form);
    // The frames run even when no form was open.
    game->RunFrames(2);
  }

  // Declared before game, so it is destroyed after it: the folder outlives the game that uses it
  // as its data folder.
  ScratchData data;
  std::unique_ptr<gobble::GameApp> game;
  bool ready = false;
  bool tapping = false;
  int64_t frame = 0;
};

// Sorts the caller's samples in place. With 540 samples the median is at index 270 and the 99th
// percentile at 534 (540 * 99 / 100). Without samples no counter is set.
void Report(benchmark::State& state, std::vector<double>& micros) {
  std::sort(micros.begin(), micros.end());
  if (micros.empty()) return;
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void BM_ContestFrame(benchmark::State& state) {
  ContestGame bench;
  if (!bench.ready) {
    state.SkipWithError("the HUD did not open");
    return;
  }
  gobble::PlayerKillingFormData data;
  data.hero1FoodId = 3;
  data.hero2FoodId = 3;
  data.hero2Gender = 4;
  bench.game->Loop().MakeCurrent();
  gobble::UIExtension::OpenUIForm(UIFormId::PlayerKillingForm, data);
  bench.tapping = true;
  // These frames use up one second of the count; with the 540 timed ones the run takes ten of its
  // eleven seconds. Raising either number can push timed frames past the end of the contest.
  bench.game->RunFrames(60);  // both eaters shown and eating
  auto* contest = dynamic_cast<gobble::PlayerKillingForm*>(
      gobble::UIExtension::GetUIForm(UIFormId::PlayerKillingForm));
  if (contest == nullptr || ContestGame::Eater(contest->HeroEntityId1()) == nullptr ||
      ContestGame::Eater(contest->HeroEntityId2()) == nullptr) {
    state.SkipWithError("the contest did not start");
    return;
  }
  std::vector<double> micros;
  micros.reserve(1024);
  for (auto _ : state) {
    const auto start = Clock::now();
    bench.game->RunFrame();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    micros.push_back(us);
    // Manual time is given in seconds, hence the factor: 50 us is passed as 0.00005.
    state.SetIterationTime(us * 1e-6);
  }
  // The form pointer was fetched before the loop, so the form must still be open here.
  state.counters["kcal1"] = static_cast<double>(contest->Kcal1());
  state.counters["kcal2"] = static_cast<double>(contest->Kcal2());
  Report(state, micros);
}
// 540 frames: nine seconds, inside the count.
BENCHMARK(BM_ContestFrame)->UseManualTime()->Iterations(540)->Unit(benchmark::kMicrosecond);

void BM_MatchingOpen(benchmark::State& state) {
  ContestGame bench;
  if (!bench.ready || !bench.OpenMatching()) {
    state.SkipWithError("the matching form or its previews did not show");
    return;
  }
  bench.CloseMatching();
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = Clock::now();
    const bool shown = bench.OpenMatching();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    // A failed open ends the run before its time is recorded, so it can't distort the median.
    if (!shown) {
      state.SkipWithError("the previews did not show");
      break;
    }
    micros.push_back(us);
    state.SetIterationTime(us * 1e-6);
    state.PauseTiming();
    // The time was taken before this call, so closing isn't part of the sample.
    bench.CloseMatching();
    state.ResumeTiming();
  }
  Report(state, micros);
}
// With 100 samples the 99th percentile falls on index 99, the slowest open.
BENCHMARK(BM_MatchingOpen)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The last argument, 0, keeps a value already set in the environment. Both drivers are chosen
  // before a benchmark boots a game.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
