// Opening the upgrade screen in the whole game, booted headless on the null renderer with the
// shipped assets, the main scene and its HUD up:
// - LayoutRead: reading and parsing its layout document, which the very first open pays once;
// - FirstOpen: an open that builds a new instance from the layout already read (the object
//   tree, the handler bindings, the text translation, the form's init and its open with the
//   refresh of its four tracks). LayoutRead + FirstOpen is the cost of the first open of a run;
// - PooledOpen: an open that reuses the closed instance (the open and its refresh only).
// Each open is closed at once and a frame runs outside the timing. Target: a pooled open in at
// most 1 ms.
#include "app/lib/GameApp.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "gameplay/CoinComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/framework/FormManager.h"
#include "ui/UGuiForm.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using gobble::UIFormId;

constexpr const char* kLayout =
    "Assets/GameMain/Resources_Release/UI/UIForms/UpgradeForm.prefab.json";
constexpr const char* kLayoutFile =
    "/assets/GameMain/Resources_Release/UI/UIForms/UpgradeForm.prefab.json";

// One game for the whole run, in a data folder of its own that goes with it.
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
    if (gobble::CoinComponent* coin = gobble::GameEntry::Coin()) coin->SetAllCoin(1000);
  }
  ~BenchGame() {
    game.reset();
    std::error_code error;
    if (!folder.empty()) std::filesystem::remove_all(folder, error);
  }

  platform::FormManager& Forms() { return *game->Registry().Get<platform::FormManager>(); }
  bool Open() {
    game->Loop().MakeCurrent();
    return gobble::UIExtension::OpenUIForm(UIFormId::UpgradeForm).has_value() &&
           gobble::UIExtension::HasUIForm(UIFormId::UpgradeForm);
  }
  void CloseAndRunAFrame() {
    if (gobble::UGuiForm* form = gobble::UIExtension::GetUIForm(UIFormId::UpgradeForm))
      form->Close(true);
    game->RunFrame();
  }
  // Opens once through the loader (the layout is read in a later frame) and closes again.
  bool Warm() {
    if (!booted) return false;
    gobble::UIExtension::OpenUIForm(UIFormId::UpgradeForm);
    for (int i = 0; i < 30 && !gobble::UIExtension::HasUIForm(UIFormId::UpgradeForm); ++i)
      game->RunFrame();
    const bool opened = gobble::UIExtension::HasUIForm(UIFormId::UpgradeForm);
    CloseAndRunAFrame();
    return opened;
  }

  std::string folder;
  std::unique_ptr<gobble::GameApp> game;
  bool booted = false;
};

BenchGame& Game() {
  static BenchGame game;
  return game;
}

void BM_UpgradeFormLayoutRead(benchmark::State& state) {
  BenchGame& bench = Game();
  std::ifstream file(std::string(GOBBLE_SOURCE_DIR) + kLayoutFile, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const std::string document = text.str();
  const platform::ObjectTreeLoader loader(bench.game->Factory());
  for (auto _ : state) {
    auto tree = loader.Parse(kLayout, document);
    if (!tree) {
      state.SkipWithError("the layout does not parse");
      break;
    }
    benchmark::DoNotOptimize(tree);
  }
}
BENCHMARK(BM_UpgradeFormLayoutRead)->Unit(benchmark::kMicrosecond);

void RunOpens(benchmark::State& state, size_t capacity) {
  BenchGame& bench = Game();
  if (!bench.Warm()) {
    state.SkipWithError("the upgrade form does not open");
    return;
  }
  const size_t before = bench.Forms().InstanceCapacity();
  bench.Forms().SetInstanceCapacity(capacity);
  for (auto _ : state) {
    if (!bench.Open()) {
      state.SkipWithError("the upgrade form did not open at once");
      break;
    }
    state.PauseTiming();
    bench.CloseAndRunAFrame();
    state.ResumeTiming();
  }
  bench.Forms().SetInstanceCapacity(before);
}

void BM_UpgradeFormFirstOpen(benchmark::State& state) {
  // No pooling: every close destroys the instance, so every open builds a new one.
  RunOpens(state, 0);
}
BENCHMARK(BM_UpgradeFormFirstOpen)->Unit(benchmark::kMicrosecond);

void BM_UpgradeFormPooledOpen(benchmark::State& state) {
  RunOpens(state, platform::FormManager::kDefaultInstanceCapacity);
}
BENCHMARK(BM_UpgradeFormPooledOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
