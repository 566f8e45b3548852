// Frame time of a busy screen at the phone's 540 x 960: a full-screen canvas of 150 widgets
// (panels, icons, filled bars, buttons, English and Chinese labels with outlines, counters
// that change every frame, and a scroll list of 30 cells that keeps scrolling so its cells
// recycle), drawn alone and over a character scene (a morphing body, the sky, 200
// particles). A frame is the UI's per-frame work, the world's and the UI's draw, waited for
// with glFinish so the GPU's work counts too. Reports the median and the 99th percentile.
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Layers.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldRenderer.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/RectMask.h"
#include "platform/uikit/ScrollRect.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiSystem.h"
#include "platform/uikit/UiText.h"
#include "platform/uikit/VirtualList.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using namespace platform;

// The rate is 0 and one burst of 200 at time 0 already meets maxParticles, so the load is there
// from the start. With a lifetime of 1000 against 60 + 1,500 frames of 1/60 s, 26 s in all, no
// particle expires while frames are measured.
constexpr const char* kWorld = R"({"objects": [
  {"name": "Look", "components": [{"type": "RenderSettings", "ambient": [0.3, 0.3, 0.35],
    "skybox": {"colors": {"_Color1": [0.69, 0.91, 1.0], "_Color2": [0.0, 0.08, 0.37]}}}]},
  {"name": "Sun", "rotation": [30, 45, 0], "components": [{"type": "Light"}]},
  {"name": "Main", "position": [0, 1.2, -6.5], "components": [{"type": "Camera", "fov": 60}]},
  {"name": "Body", "components": [{"type": "MeshRenderer",
    "mesh": {"primitive": "capsule", "radius": 0.8, "height": 2.8, "segments": 64, "rings": 48,
             "morphs": [{"name": "Thin", "scale": [0.7, 1, 0.7]},
                        {"name": "Fat", "scale": [1.6, 1.05, 1.6]}]},
    "materials": [{"color": [1.0, 0.62, 0.36]}]}]},
  {"name": "Crumbs", "position": [1.1, 1.6, -1.2], "components": [{"type": "ParticleSystem",
    "looping": true, "duration": 1, "rate": 0, "lifetime": 1000, "speed": [0.01, 0.02],
    "size": [0.1, 0.18], "maxParticles": 200, "bursts": [{"time": 0, "count": 200}],
    "shape": {"type": "Sphere", "radius": 0.8}, "seed": 7}]}
]})";

// Maps an asset name into the source tree: substr(7) drops a prefix as long as "Assets/", so
// "Assets/GameMain/a.json" is read from assets/GameMain/a.json under GOBBLE_SOURCE_DIR. The name
// needs at least seven characters, as substr throws on a shorter one. When the file does not open,
// out keeps its old value and error names the path.
bool ReadAsset(const std::string& asset, std::string& out, std::string& error) {
  const std::string path = std::string(GOBBLE_SOURCE_DIR) + "/assets/" + asset.substr(7);
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  out = text.str();
  return true;
}

// The cellView lambda below captures this, so a Screen has to stay at one address for as long as
// the list can ask for cells. The pointers are borrowed from the scene's objects.
struct Screen {
  // Image and Text count themselves; the backgrounds of the buttons and the list are added
  // directly and counted by hand. The fixed screen comes to 135, and each newly built list cell
  // adds three more through the helpers.
  int widgets = 0;
  GameObject* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<UiText*> counters;
  std::vector<UiImage*> bars;

  // Callers give x and y from the parent's top left corner with y growing downwards. Anchors and
  // pivot sit at that corner in y-up space, hence the negated y: a box at y = 140 gets an anchored
  // y of -140.
  GameObject* Box(GameObject* parent, const char* name, float x, float y, float w, float h) {
    GameObject* o = parent->CreateChild(name);
    o->SetLayer(Layers::NameToLayer("UI"));
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = {0.0f, 1.0f};
    r->anchoredPosition = {x, -y};
    r->sizeDelta = {w, h};
    return o;
  }
  UiImage* Image(GameObject* parent, float x, float y, float w, float h, glm::vec4 color) {
    auto* i = Box(parent, "Image", x, y, w, h)->AddComponent<UiImage>();
    i->color = color;
    ++widgets;
    return i;
  }
  UiText* Text(GameObject* parent, float x, float y, float w, float h, std::string text, float size,
               bool outline) {
    auto* t = Box(parent, "Text", x, y, w, h)->AddComponent<UiText>();
    t->text = std::move(text);
    t->fontSize = size;
    t->outline = outline;
    ++widgets;
    return t;
  }

  explicit Screen(Scene& scene) {
    canvas = scene.CreateObject("Canvas");
    canvas->SetLayer(Layers::NameToLayer("UI"));
    canvas->AddComponent<Canvas>()->sortingOrder = 10;
    canvas->AddComponent<RectTransform>();
    // A top bar: panel, three counters with icons and labels.
    Image(canvas, 0, 0, 720, 120, {0, 0, 0, 0.35f});
    for (int i = 0; i < 3; ++i) {
      // Groups start at 20, 255 and 490; the last one's text ends at 490 + 90 + 140 = 720, the
      // width of the panel behind them.
      const float x = 20.0f + 235.0f * static_cast<float>(i);
      Image(canvas, x, 20, 80, 80, {1, 0.8f, 0.2f, 1});
      counters.push_back(Text(canvas, x + 90, 20, 140, 40, "0", 34, true));
      Text(canvas, x + 90, 64, 140, 36,
           i == 0   ? "千卡 kcal"
           : i == 1 ? "金币 Coins"
                    : "Level",
           26, false);
    }
    // A title and a close control.
    Text(canvas, 20, 124, 500, 14, "Upgrades 升级", 14, false);
    Image(canvas, 680, 124, 24, 14, {0.9f, 0.1f, 0.1f, 1});
    // Six filled bars with their backs and labels.
    for (int i = 0; i < 6; ++i) {
      const float y = 140.0f + 44.0f * static_cast<float>(i);
      Image(canvas, 20, y, 420, 32, {0.3f, 0.3f, 0.3f, 1});
      // Takes the same rectangle as the back just made, so the back shows where the bar is not
      // filled. Only the bar is kept in bars, for Animate to change its fillAmount.
      UiImage* bar = Image(canvas, 20, y, 420, 32, {1, 0.5f, 0.1f, 1});
      bar->type = ImageType::Filled;
      bars.push_back(bar);
      Text(canvas, 450, y, 250, 32, fmt::format("Upgrade {} 升级", i + 1), 26, false);
    }
    // Twelve buttons: panel, icon and label each.
    for (int i = 0; i < 12; ++i) {
      // Four columns and three rows, with i / 4 divided as integers before the cast: i = 6 is
      // column 2, row 1, at x = 370, y = 530. The last row ends at 736, above the badges at 752.
      const float x = 20.0f + 175.0f * static_cast<float>(i % 4);
      const float y = 420.0f + 110.0f * static_cast<float>(i / 4);
      GameObject* b = Box(canvas, "Button", x, y, 160, 96);
      b->AddComponent<UiImage>()->color = {0.2f, 0.65f, 0.3f, 1};
      b->AddComponent<Button>();
      ++widgets;
      // The parent is the button, so these positions count from the button's corner and not the
      // canvas's.
      Image(b, 8, 18, 60, 60, {1, 1, 1, 1});
      Text(b, 70, 10, 86, 76, i % 2 == 0 ? "Sell" : "卖出", 30, true);
    }
    // Decorations: two rows of 15 small badges with numbers.
    for (int i = 0; i < 30; ++i) {
      const float x = 20.0f + 46.0f * static_cast<float>(i % 15);
      const float y = 752.0f + 34.0f * static_cast<float>(i / 15);
      Image(canvas, x, y, 40, 30, {0.9f, 0.2f, 0.4f, 1});
      Text(canvas, x, y, 40, 30, std::to_string(i + 1), 20, false);
    }
    // A tab bar along the bottom: four tabs, icon and label.
    for (int i = 0; i < 4; ++i) {
      const float x = 20.0f + 175.0f * static_cast<float>(i);
      Image(canvas, x, 1200, 160, 70, {0.1f, 0.1f, 0.15f, 0.8f});
      Text(canvas, x, 1200, 160, 70, i % 2 == 0 ? "Shop" : "商店", 28, false);
    }
    // The list: 30 cells of 90 units, 4 widgets a cell (panel, icon, name, price).
    GameObject* list = Box(canvas, "List", 20, 830, 680, 360);
    list->AddComponent<UiImage>()->color = {0.85f, 0.85f, 0.8f, 1};
    ++widgets;
    list->AddComponent<RectMask>();
    scroll = list->AddComponent<ScrollRect>();
    GameObject* content = Box(list, "Content", 0, 0, 680, 0);
    scroll->content = ComponentHandle<RectTransform>(content->GetComponent<RectTransform>());
    // Thirty cells of 90 with 29 gaps of 8 come to 2,932 units in a window 360 high. At most five
    // cells touch the window at once, so scrolling keeps handing cells on to new indices.
    auto* virtualList = list->AddComponent<VirtualList>();
    virtualList->spacing = 8;
    VirtualListSource source;
    source.cellCount = [] { return 30; };
    source.cellSize = [](int) { return 90.0f; };
    // DequeueCell gives null when there is no cell to reuse, and only then is one built. A reused
    // cell still shows its former row, so whatever depends on index must be set after that branch,
    // for new and old cells alike. Index 3 gives the bluish panel, "Food 3" and "300 coins".
    source.cellView = [this](VirtualList& l, int index) {
      GameObject* cell = l.DequeueCell();
      if (cell == nullptr) {
        cell = l.Content()->CreateChild("Cell");
        cell->SetLayer(canvas->Layer());
        cell->AddComponent<RectTransform>();
        cell->AddComponent<UiImage>();
        Image(cell, 10, 10, 70, 70, {0.2f, 0.4f, 0.9f, 1});
        Text(cell, 100, 10, 380, 70, "", 32, false)->alignment = TextAlignment::MiddleLeft;
        Text(cell, 480, 10, 190, 70, "", 30, true)->alignment = TextAlignment::MiddleRight;
      }
      auto* panel = cell->GetComponent<UiImage>();
      // Children are found by the order they were created in: icon 0, name 1, price 2. Reordering
      // the calls that build the cell means changing these indices too.
      GameObject* name = cell->ChildAt(1);
      GameObject* price = cell->ChildAt(2);
      if (panel == nullptr || name == nullptr || price == nullptr) return cell;
      panel->color = index % 2 == 0 ? glm::vec4(1, 0.95f, 0.85f, 1) : glm::vec4(0.8f, 0.9f, 1, 1);
      if (auto* t = name->GetComponent<UiText>()) t->text = fmt::format("Food {} 食物", index);
      if (auto* t = price->GetComponent<UiText>()) t->text = fmt::format("{} coins", 100 * index);
      return cell;
    };
    virtualList->SetSource(source);
  }

  // What changes every frame: counters, bars and the list's position.
  void Animate(int frame) {
    // Counter i shows frame * (i + 1) * 37, so frame 60 reads 2220, 4440 and 6660. No two frames
    // share a text, so the strings change in each one.
    for (size_t i = 0; i < counters.size(); ++i)
      counters[i]->text = std::to_string(frame * static_cast<int>(i + 1) * 37);
    // The 0.15 offset keeps the bars out of step and fmod wraps each at 1: at frame 60, bar 3 has
    // 0.6 + 0.45 = 1.05 and shows about 0.05.
    for (size_t i = 0; i < bars.size(); ++i)
      bars[i]->fillAmount =
          std::fmod(static_cast<float>(frame) * 0.01f + static_cast<float>(i) * 0.15f, 1.0f);
    // The sine is mapped from -1..1 to 0..1, the range of a normalized position. One sweep down
    // and back takes 2π / 0.02, about 314 frames.
    const float t = static_cast<float>(frame) * 0.02f;
    scroll->SetVerticalNormalizedPosition(0.5f + 0.5f * std::sin(t));
  }
};

enum class Draw { Nothing, Ui, UiOverWorld };

// Builds window, renderer, scene and UI afresh for each run. Locals are destroyed in reverse
// order, so the window, declared before the renderer and the UI, outlives both.
void RunFrames(benchmark::State& state, Draw what) {
  const bool withWorld = what == Draw::UiOverWorld;
  SdlWindowConfig config;
  config.width = 540;
  config.height = 960;
  // With vsync on, the swap could wait for the display and the times would show its refresh rate
  // instead of the work.
  config.vsync = false;
  std::string error;
  auto window = SdlWindow::Create(config, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  GlRenderer renderer;
  if (!renderer.IsDrawing()) {
    state.SkipWithError("the GL renderer did not start");
    return;
  }
  ComponentFactory factory;
  // Has to come before the parse below, since kWorld names component types the factory must know.
  RegisterRenderComponents(factory);
  SceneManager scenes;
  Scene* scene = scenes.CreateScene("Bench");
  if (withWorld) ObjectTreeLoader(factory).Parse("bench.world.json", kWorld)->Instantiate(*scene);
  Screen screen(*scene);
  UiSystem ui;
  ui.SetSceneManager(&scenes);
  ui.SetAssetReader(ReadAsset);
  ui.LoadDefaultFonts();
  const RenderOutput output = window->Output();
  ui.SetOutput(output);
  RenderSystem system;
  WorldRenderer world;

  constexpr float kDt = 1.0f / 60.0f;
  // The content changes before the UI's update, so the draw shows this frame's texts and scroll
  // position. The world is drawn first and the UI over it. The step is a fixed kDt, so slow and
  // fast machines go through the same animation.
  const auto frame = [&](int i) {
    screen.Animate(i);
    ui.Update(kDt, kDt);
    if (withWorld) system.Update(scenes, kDt, kDt);
    renderer.BeginFrame(output);
    if (withWorld) world.DrawCameras(renderer, scenes);
    if (what != Draw::Nothing) ui.Draw(renderer);
    renderer.EndFrame();
    renderer.Finish();
    window->Swap();
  };
  for (int i = 0; i < 60; ++i) frame(i);  // uploads, glyphs, shader warm-up

  std::vector<double> ms;
  // Goes on from the warm-up's last frame, so the list and bars do not jump when timing starts.
  int i = 60;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    frame(i++);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  // For 1,500 sorted samples the median is index 750 and the 99th percentile index 1485; min keeps
  // the latter inside the vector.
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  // Read after the loop because cells built while scrolling raise it.
  state.counters["widgets"] = screen.widgets;
  // Both figures come from the latest draw list alone, not from a sum over the run. BM_EmptyFrame
  // never calls ui.Draw, so there they describe no drawn screen.
  state.counters["ui_quads"] = static_cast<double>(ui.Renderer().LastList().QuadCount());
  state.counters["ui_batches"] = static_cast<double>(ui.Renderer().LastList().batches.size());
  state.counters["glyph_uploads"] = static_cast<double>(ui.Glyphs().GetTexture()->Version());
  state.counters["draws"] = static_cast<double>(renderer.Stats().drawCalls);
}

// The same frame with the UI's per-frame work but no drawing at all: what the window's clear,
// finish and swap cost on their own, to read the others against.
void BM_EmptyFrame(benchmark::State& state) {
  RunFrames(state, Draw::Nothing);
}
void BM_UiFrame(benchmark::State& state) {
  RunFrames(state, Draw::Ui);
}
void BM_UiOverWorldFrame(benchmark::State& state) {
  RunFrames(state, Draw::UiOverWorld);
}
// The fixed count makes all three run the same animation frames, 60 to 1,559, so their figures can
// be compared.
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->Iterations(1500);
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMillisecond)->Iterations(1500);
BENCHMARK(BM_UiOverWorldFrame)->Unit(benchmark::kMillisecond)->Iterations(1500);

}  // namespace

// Written out instead of using BENCHMARK_MAIN because the driver must be in the environment before
// RunFrames creates a window.
int main(int argc, char** argv) {
  // Offscreen unless the caller picked a video driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
