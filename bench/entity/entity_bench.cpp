// Showing and hiding entities: 1,000 pooled entities shown and hidden again per iteration
// (the steady state of effects and foods), and the same with a pool too small to keep them,
// so every show builds its objects from the cached template. Items are shows.
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/EntityLogicRegistry.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/ResourceLoader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr const char* kAsset = "Assets/Entities/Bench.prefab.json";
constexpr int kCount = 1000;

// A body with two arms and a hand, like a small model.
constexpr const char* kTemplate = R"({"name": "Body", "children": [
  {"name": "ArmL", "position": [-1, 1, 0], "children": [{"name": "Hand"}]},
  {"name": "ArmR", "position": [1, 1, 0]}]})";

class BenchLogic : public platform::EntityLogic {};

struct World {
  explicit World(int capacity) {
    platform::EntityLogicRegistry::Instance().Register<BenchLogic>("Bench");
    loader.SetAssetRoot("/mem");
    loader.SetFileAccess({[](const std::string&, std::string& out, std::string&) {
                            out = kTemplate;
                            return true;
                          },
                          [](const std::string&) { return true; }});
    manager.SetSceneManager(&scenes);
    manager.SetResourceLoader(&loader);
    manager.SetComponentFactory(&factory);
    manager.SetEventPool(&events);
    manager.AddEntityGroup("G", {60.0f, capacity, 60.0f});
    // The template is read once; every later show finds it cached.
    manager.ShowEntity(nextId--, "Bench", kAsset, "G", 0);
    loader.Update(0, 0);
    manager.HideAllLoadedEntities();
    events.Update();
    scenes.EndOfFrame();
  }

  void ShowAndHideAll() {
    const int first = nextId;
    for (int i = 0; i < kCount; ++i) manager.ShowEntity(nextId--, "Bench", kAsset, "G", 0);
    for (int id = first; id > nextId; --id) manager.HideEntity(id);
    events.Update();
    scenes.EndOfFrame();
  }

  platform::SceneManager scenes;
  platform::ComponentFactory factory;
  platform::ResourceLoader loader;
  platform::EventPool events;
  platform::EntityManager manager;
  int nextId = -1;
};

void BM_ShowHidePooled(benchmark::State& state) {
  World world(kCount);
  world.ShowAndHideAll();  // fills the pool
  for (auto _ : state) world.ShowAndHideAll();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ShowHidePooled)->Unit(benchmark::kMicrosecond);

void BM_ShowHideUnpooled(benchmark::State& state) {
  World world(0);
  for (auto _ : state) world.ShowAndHideAll();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ShowHideUnpooled)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
