// Frame time of the eating scene's render work at the phone's 540 x 960: one character-sized
// body with two blend shapes (its weights change every frame) and an arm, the sky gradient,
// 200 live particles, a virtual camera framing the body. A frame is the render system's
// update (particles, camera brain) plus the world renderer's draw, waited for with glFinish
// so the figure is the GPU's work too, and the swap. Reports the median and the 99th
// percentile of the whole frame and the median of each of its four parts.
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace platform;

constexpr const char* kScene = R"({"objects": [
  {"name": "Look", "components": [{"type": "RenderSettings", "ambient": [0.3, 0.3, 0.35],
    "skybox": {"colors": {"_Color1": [0.69, 0.91, 1.0], "_Color2": [0.0, 0.08, 0.37]}}}]},
  {"name": "Sun", "rotation": [30, 45, 0], "components": [{"type": "Light"}]},
  {"name": "Main", "components": [{"type": "Camera", "fov": 60},
                                   {"type": "CameraBrain", "defaultBlend": 0}]},
  {"name": "Shot", "components": [{"type": "VirtualCamera", "follow": "Body", "lookAt": "Body",
    "distance": 6.5, "followOffset": [0, 0.6, 0], "lookAtOffset": [0, 0.6, 0]}]},
  {"name": "Body", "components": [{"type": "MeshRenderer",
    "mesh": {"primitive": "capsule", "radius": 0.8, "height": 2.8, "segments": 64, "rings": 48,
             "morphs": [{"name": "Thin", "scale": [0.7, 1, 0.7]},
                        {"name": "Fat", "scale": [1.6, 1.05, 1.6]}]},
    "materials": [{"color": [1.0, 0.62, 0.36]}]}],
   "children": [{"name": "Arm", "position": [-0.9, 0.7, 0], "components": [{"type": "MeshRenderer",
     "mesh": {"primitive": "capsule", "radius": 0.2, "height": 1.0, "offset": [0, -0.5, 0]},
     "materials": [{"color": [0.95, 0.55, 0.3]}]}]}]},
  {"name": "Crumbs", "position": [1.1, 1.6, -1.2], "components": [{"type": "ParticleSystem",
    "looping": true, "duration": 1, "rate": 0, "lifetime": 1000, "speed": [0.01, 0.02],
    "size": [0.1, 0.18], "maxParticles": 200, "bursts": [{"time": 0, "count": 200}],
    "shape": {"type": "Sphere", "radius": 0.8}, "seed": 7,
    "startColor": {"mode": "RandomColor",
                   "gradient": [[1.0, 0.85, 0.1, 1.0], [0.95, 0.25, 0.05, 1.0]]}}]}
]})";

void BM_WorldFrame(benchmark::State& state) {
  SdlWindowConfig config;
  config.width = 540;
  config.height = 960;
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
  RegisterRenderComponents(factory);
  auto tree = ObjectTreeLoader(factory).Parse("bench.scene.json", kScene);
  SceneManager scenes;
  GameObject* bodyObject =
      tree != nullptr && tree->Instantiate(*scenes.CreateScene("Bench")) != nullptr
          ? scenes.SceneAt(0)->Find("Body")
          : nullptr;
  auto* body = bodyObject != nullptr ? bodyObject->GetComponent<MeshRenderer>() : nullptr;
  if (body == nullptr) {
    state.SkipWithError("the bench scene did not load");
    return;
  }
  RenderSystem system;
  WorldRenderer world;
  const RenderOutput output = window->Output();

  constexpr float kDt = 1.0f / 60.0f;
  const auto frame = [&](int i) {
    const float t = static_cast<float>(i) * kDt;
    body->SetBlendShapeWeight(0, 50.0f + 50.0f * std::sin(t));
    body->SetBlendShapeWeight(1, 50.0f + 50.0f * std::cos(t));
    system.Update(scenes, kDt, kDt);
    world.Draw(renderer, scenes, output);
    renderer.Finish();
    window->Swap();
  };
  for (int i = 0; i < 30; ++i) frame(i);  // uploads, shader warm-up
  if (renderer.Stats().particles != 200) {
    state.SkipWithError("the scene does not hold 200 particles");
    return;
  }

  // Where a frame goes: the render system's update, the draw calls issued (CPU side), the
  // wait for the GPU to finish them, and the swap.
  using Clock = std::chrono::steady_clock;
  const auto since = [](Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
  };
  std::vector<double> ms, updateMs, drawMs, finishMs, swapMs;
  int i = 30;
  for (auto _ : state) {
    const float t = static_cast<float>(i++) * kDt;
    const auto begin = Clock::now();
    body->SetBlendShapeWeight(0, 50.0f + 50.0f * std::sin(t));
    body->SetBlendShapeWeight(1, 50.0f + 50.0f * std::cos(t));
    system.Update(scenes, kDt, kDt);
    const auto updated = Clock::now();
    world.Draw(renderer, scenes, output);
    const auto drawn = Clock::now();
    renderer.Finish();
    const auto finished = Clock::now();
    window->Swap();
    const auto swapped = Clock::now();
    ms.push_back(since(begin, swapped));
    updateMs.push_back(since(begin, updated));
    drawMs.push_back(since(updated, drawn));
    finishMs.push_back(since(drawn, finished));
    swapMs.push_back(since(finished, swapped));
  }
  const auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["update_ms"] = median(updateMs);
  state.counters["draw_ms"] = median(drawMs);
  state.counters["finish_ms"] = median(finishMs);
  state.counters["swap_ms"] = median(swapMs);
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["triangles"] = static_cast<double>(renderer.Stats().triangles);
  state.counters["draws"] = static_cast<double>(renderer.Stats().drawCalls);
  benchmark::DoNotOptimize(ms.data());
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
  // Offscreen unless the caller picked a video driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
