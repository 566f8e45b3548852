// The wardrobe and pantry in the whole game, booted headless on the null renderer with the
// shipped 30 foods and 6 roles, the main scene and its HUD up:
// - PooledOpen: opening the chooser again (the closed instance reused), with the frame in
//   which the role list builds its records and lays out its rows. Target: at most 2 ms.
// - FoodScrollFrame: one game frame while the food grid scrolls at full speed (two rows a
//   frame, back and forth over the whole list), rows recycled and re-bound as they pass.
//   Reported: the median frame ("median_us"), and the heap allocations a frame makes in the
//   list's own work (scroll, recycle, re-bind: "list_allocs") and in the whole frame
//   ("frame_allocs"). Targets: a median of at most 100 us, no list allocation.
#include "app/lib/GameApp.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/uikit/ScrollRect.h"
#include "platform/uikit/VirtualList.h"
#include "ui/ChooseSkinForm.h"
#include "ui/UGuiForm.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using gobble::UIFormId;

class BenchGame {
 public:
  BenchGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gobble-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
    gobble::GameOptions options;
    options.dataDir = folder;
    options.assetRoot = std::string(GOBBLE_SOURCE_DIR) + "/assets";
    options.seed = 7;
    options.deviceLanguage = platform::Language::English;
    game = std::make_unique<gobble::GameApp>(options);
    booted = game->Boot();
    if (booted) game->RunFrames(240);
  }
  ~BenchGame() {
    game.reset();
    std::error_code error;
    if (!folder.empty()) std::filesystem::remove_all(folder, error);
  }
  gobble::ChooseSkinForm* Form() {
    return dynamic_cast<gobble::ChooseSkinForm*>(
        gobble::UIExtension::GetUIForm(UIFormId::ChooseSkinForm));
  }
  bool Open() {
    game->Loop().MakeCurrent();
    gobble::UIExtension::OpenUIForm(UIFormId::ChooseSkinForm);
    for (int i = 0; i < 30 && Form() == nullptr; ++i) game->RunFrame();
    return Form() != nullptr;
  }
  void Close() {
    if (gobble::UGuiForm* form = Form()) form->Close(true);
    game->RunFrame();
  }

  std::string folder;
  std::unique_ptr<gobble::GameApp> game;
  bool booted = false;
};

BenchGame& Game() {
  static BenchGame game;
  return game;
}

void BM_ChooserPooledOpen(benchmark::State& state) {
  BenchGame& bench = Game();
  if (!bench.booted || !bench.Open()) {
    state.SkipWithError("the chooser does not open");
    return;
  }
  bench.Close();
  for (auto _ : state) {
    bench.game->Loop().MakeCurrent();
    gobble::UIExtension::OpenUIForm(UIFormId::ChooseSkinForm);
    bench.game->RunFrame();  // the role rows are laid out
    if (bench.Form() == nullptr) {
      state.SkipWithError("the chooser did not open at once");
      break;
    }
    state.PauseTiming();
    bench.Close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ChooserPooledOpen)->Unit(benchmark::kMicrosecond);

void BM_ChooserFoodScrollFrame(benchmark::State& state) {
  BenchGame& bench = Game();
  if (!bench.booted || !bench.Open()) {
    state.SkipWithError("the chooser does not open");
    return;
  }
  gobble::ChooseSkinForm* form = bench.Form();
  form->OnFoodButtonClick();
  bench.game->RunFrames(3);
  gobble::FoodScrollerController* foods = form->FoodController();
  platform::VirtualList* list = foods != nullptr ? foods->scroller.Get() : nullptr;
  platform::ScrollRect* scroll =
      list != nullptr ? list->Owner()->GetComponent<platform::ScrollRect>() : nullptr;
  if (scroll == nullptr) {
    state.SkipWithError("the food list is missing");
    return;
  }
  float step = 2.0f * 226.0f;
  const auto scrollOnce = [&] {
    if (!scroll->ScrollBy({0.0f, step})) {
      step = -step;  // an end: back the other way
      scroll->ScrollBy({0.0f, step});
    }
  };
  // Every row has been made and every record shown once.
  for (int i = 0; i < 40; ++i) {
    scrollOnce();
    bench.game->RunFrame();
  }
  std::vector<double> frames;
  frames.reserve(1 << 16);
  long listAllocs = 0;
  long frameAllocs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const long before = g_allocations.load();
    scrollOnce();
    list->Tick();  // the recycling and re-binding of this frame, counted on its own
    const long afterList = g_allocations.load();
    bench.game->RunFrame();
    frames.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
    listAllocs += afterList - before;
    frameAllocs += g_allocations.load() - afterList;
  }
  if (!frames.empty()) {
    std::nth_element(frames.begin(),
                     frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2), frames.end());
    state.counters["median_us"] = frames[frames.size() / 2];
    state.counters["list_allocs"] =
        static_cast<double>(listAllocs) / static_cast<double>(state.iterations());
    state.counters["frame_allocs"] =
        static_cast<double>(frameAllocs) / static_cast<double>(state.iterations());
  }
  bench.Close();
}
BENCHMARK(BM_ChooserFoodScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
