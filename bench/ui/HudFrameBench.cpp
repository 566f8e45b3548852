// One frame of play with the main HUD up, in the whole game booted with the shipped assets:
// the tip form keeps 20 kcal tips in flight (a new one starts whenever one lands) and two coin
// flights are always open (each lives two seconds; a new one takes its place), over the level
// scene.
// - Headless: the null renderer, fixed 1/60 s frames; the game's per-frame work and the UI's
//   layout and draw lists. Target: median at most 60 us.
// - Gl540x960: the GL renderer drawing into an offscreen 540 x 960 window (the desktop
//   window's size), each frame waited for with glFinish so the GPU's work counts; frames last
//   the real time they take. Target: median at most 8 ms.
// The hero's own bites and the pop-up offers are held (the pop-up flag), so every frame draws
// the same kind of screen. Reports the median and the 99th percentile of the frame times.
#include "app/lib/GameApp.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/UIFormId.h"
#include "core/constant/Constant.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/KcalComponent.h"
#include "platform/backend/sdl/LeakCheckSupport.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/FormManager.h"
#include "platform/render/GlRenderer.h"
#include "platform/uikit/UiSystem.h"
#include "ui/EffectCoinForm.h"
#include "ui/EffectCoinFormData.h"
#include "ui/GameMainForm.h"
#include "ui/TipForm.h"
#include "ui/UiPoint.h"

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

constexpr int kTips = 20;
constexpr int kCoinFlights = 2;

class ScratchData {
 public:
  ScratchData() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gobble-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~ScratchData() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

class HudGame {
 public:
  explicit HudGame(gobble::Display display) {
    gobble::GameOptions options;
    options.dataDir = data.path;
    options.assetRoot = std::string(GOBBLE_SOURCE_DIR) + "/assets";
    options.seed = 7;
    options.deviceLanguage = platform::Language::English;
    options.display = display;
    options.pauseOnFocusLoss = false;
    game = std::make_unique<gobble::GameApp>(options);
    if (!game->Boot()) return;
    game->RunFrames(240);
    if (!gobble::UIExtension::HasUIForm(UIFormId::GameMainForm) ||
        !gobble::UIExtension::HasUIForm(UIFormId::TipForm))
      return;
    // The first launch's tutorial goes; a few foods are bought so every HUD control shows.
    if (gobble::UGuiForm* tutorial = gobble::UIExtension::GetUIForm(UIFormId::TutorialsForm))
      tutorial->Close(true);
    GameEntry::DataNode()->SetData(gobble::Constant::DataNode::IsOpenPopUp, true);
    for (int32_t food = 2; food <= 4; ++food) GameEntry::Food()->UnlockFood(food);
    GameEntry::Coin()->SetAllCoin(12345);
    GameEntry::Kcal()->InitKcal(600);
    GameEntry::Kcal()->UpdateAllKcalUI();
    game->RunFrames(30);
    tips = dynamic_cast<gobble::TipForm*>(gobble::UIExtension::GetUIForm(UIFormId::TipForm));
    const auto* hud =
        dynamic_cast<gobble::GameMainForm*>(gobble::UIExtension::GetUIForm(UIFormId::GameMainForm));
    if (tips == nullptr || hud == nullptr) return;
    if (const platform::GameObject* from = hud->moneyStartPos.Get())
      coinStart = gobble::UiPoint::Of(*from);
    if (const platform::GameObject* to = hud->moneyEndPos.Get()) coinEnd = gobble::UiPoint::Of(*to);
    // The coin form's layout is read on its first open; later opens are at once.
    gobble::EffectCoinForm::Open(coinStart, coinEnd, gobble::EffectCoinFormData::kCoin);
    game->RunFrames(150);
    ready = OpenCoinFlights() == 0;
  }

  int OpenCoinFlights() const {
    int open = 0;
    for (const platform::FormLogic* form :
         game->Registry().Get<platform::FormManager>()->GetAllLoadedUIForms())
      if (form->AssetName().find("EffectCoinForm") != std::string::npos) ++open;
    return open;
  }

  // Tops the tips and the coin flights up before a frame (outside the timing).
  void KeepBusy() {
    game->Loop().MakeCurrent();
    for (int i = tips->RunningTips(); i < kTips; ++i) tips->ShowKcalTip(25);
    // Each flight closes itself two seconds after it opened; a new one takes its place.
    for (int i = OpenCoinFlights(); i < kCoinFlights; ++i)
      gobble::EffectCoinForm::Open(coinStart, coinEnd, gobble::EffectCoinFormData::kCoin);
    tipsShown = tips->RunningTips();
    flightsShown = OpenCoinFlights();
  }

  ScratchData data;
  std::unique_ptr<gobble::GameApp> game;
  gobble::TipForm* tips = nullptr;
  glm::vec3 coinStart{0.0f};
  glm::vec3 coinEnd{0.0f};
  bool ready = false;
  // What the last timed frame started with.
  int tipsShown = 0;
  int flightsShown = 0;
};

void Report(benchmark::State& state, std::vector<double>& micros, const HudGame& bench) {
  std::sort(micros.begin(), micros.end());
  if (micros.empty()) return;
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.counters["tips"] = bench.tipsShown;
  state.counters["coin_flights"] = bench.flightsShown;
  // What the UI pass handed the renderer in the last frame: quads, and batches (draw calls).
  const platform::UiDrawList& list = bench.game->Ui().Renderer().LastList();
  state.counters["ui_quads"] = static_cast<double>(list.QuadCount());
  state.counters["ui_batches"] = static_cast<double>(list.batches.size());
  state.counters["ui_elements"] = static_cast<double>(bench.game->Ui().Layout().Elements().size());
}

void BM_HudFrameHeadless(benchmark::State& state) {
  HudGame bench(gobble::Display::None);
  if (!bench.ready) {
    state.SkipWithError("the HUD and the tip form did not open");
    return;
  }
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    bench.KeepBusy();
    const auto start = Clock::now();
    bench.game->RunFrame();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    micros.push_back(us);
    state.SetIterationTime(us * 1e-6);
  }
  Report(state, micros, bench);
}
BENCHMARK(BM_HudFrameHeadless)->UseManualTime()->Iterations(6000)->Unit(benchmark::kMicrosecond);

void BM_HudFrameGl540x960(benchmark::State& state) {
  HudGame bench(gobble::Display::Window);
  auto* gl = dynamic_cast<platform::GlRenderer*>(bench.game->Renderer());
  if (gl == nullptr || !bench.game->CanScreenshot()) {
    state.SkipWithError("no GL context on this machine");
    return;
  }
  if (!bench.ready) {
    state.SkipWithError("the HUD and the tip form did not open");
    return;
  }
  std::vector<double> micros;
  micros.reserve(1 << 14);
  for (auto _ : state) {
    bench.KeepBusy();
    const auto start = Clock::now();
    if (!bench.game->Tick()) {
      state.SkipWithError("the window closed");
      break;
    }
    gl->Finish();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    micros.push_back(us);
    state.SetIterationTime(us * 1e-6);
  }
  Report(state, micros, bench);
}
BENCHMARK(BM_HudFrameGl540x960)->UseManualTime()->Iterations(1500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  platform::KeepGlDriversLoaded();
  // Offscreen and silent unless the caller picked drivers.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
