// Scene tree costs: instancing and destroying objects from a loaded template, and bringing
// the world matrices of a 1,000-node tree up to date after its root moved.
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFields.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using platform::ComponentFields;
using platform::GameObject;

class Spin : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "Spin";
  std::string_view TypeName() const override { return kTypeName; }
  float speed = 0.0f;
  platform::ObjectHandle pivot;
};

// A small entity: a root with a component referring to a child, and three children.
constexpr const char* kEntity = R"({
  "name": "Food", "position": [0, 1, 0],
  "components": [{"type": "Spin", "speed": 90, "pivot": "Model"}],
  "children": [
    {"name": "Model", "scale": 2, "children": [{"name": "Top", "position": [0, 0.5, 0]}]},
    {"name": "Shadow", "layer": "Plane"}
  ]
})";

constexpr const char* kSingle = R"({"name": "Crumb", "components": [{"type": "Spin"}]})";

std::shared_ptr<const platform::ObjectTree> Load(const char* text) {
  static platform::ComponentFactory factory = [] {
    platform::ComponentFactory f;
    f.Register<Spin>([](Spin& s, ComponentFields& in) {
      s.speed = in.Float("speed", 0.0f);
      in.Ref("pivot", &Spin::pivot);
    });
    return f;
  }();
  return platform::ObjectTreeLoader(factory).Parse("bench", text);
}

// Argument 0 destroys the instances oldest first, 1 newest first. Removing an object shifts
// the siblings after it, so oldest-first pays for the 1,000 roots left in the scene.
void InstantiateAndDestroy(benchmark::State& state, const char* text) {
  auto tree = Load(text);
  platform::Scene scene("Bench");
  std::vector<GameObject*> made(1000);
  const bool newestFirst = state.range(0) != 0;
  for (auto _ : state) {
    for (GameObject*& object : made) object = tree->Instantiate(scene);
    if (newestFirst) {
      for (auto it = made.rbegin(); it != made.rend(); ++it) (*it)->Destroy();
    } else {
      for (GameObject* object : made) object->Destroy();
    }
    scene.CollectDestroyed();
  }
  // Instances per second; the time per iteration over 1,000 is the cost of one instance.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(made.size()));
}

void BM_InstantiateDestroy1000_OneObject(benchmark::State& state) {
  InstantiateAndDestroy(state, kSingle);
}
BENCHMARK(BM_InstantiateDestroy1000_OneObject)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_InstantiateDestroy1000_FourObjectEntity(benchmark::State& state) {
  InstantiateAndDestroy(state, kEntity);
}
BENCHMARK(BM_InstantiateDestroy1000_FourObjectEntity)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// 1 + 10 + 100 + 900 = 1,011 nodes: a root, ten branches, a hundred limbs of nine leaves.
void BuildTree(GameObject* root, std::vector<GameObject*>& all) {
  all.push_back(root);
  for (int i = 0; i < 10; ++i) {
    GameObject* branch = root->CreateChild("branch");
    branch->GetTransform().SetLocalPosition({float(i), 0, 0});
    all.push_back(branch);
    for (int j = 0; j < 10; ++j) {
      GameObject* limb = branch->CreateChild("limb");
      limb->GetTransform().SetLocalEulerAngles({0, float(j) * 36.0f, 0});
      all.push_back(limb);
      for (int k = 0; k < 9; ++k) {
        GameObject* leaf = limb->CreateChild("leaf");
        leaf->GetTransform().SetLocalPlacement({0, float(k), 1}, glm::quat(1, 0, 0, 0),
                                               glm::vec3(0.5f));
        all.push_back(leaf);
      }
    }
  }
}

void BM_WorldMatrixUpdate1000(benchmark::State& state) {
  platform::Scene scene("Bench");
  std::vector<GameObject*> all;
  GameObject* root = scene.CreateObject("root");
  BuildTree(root, all);
  float x = 0.0f;
  for (auto _ : state) {
    root->GetTransform().SetLocalPosition({x += 0.01f, 0, 0});
    for (GameObject* object : all)
      benchmark::DoNotOptimize(object->GetTransform().LocalToWorldMatrix()[3][0]);
  }
  state.counters["nodes"] = static_cast<double>(all.size());
}
BENCHMARK(BM_WorldMatrixUpdate1000)->Unit(benchmark::kMicrosecond);

// Reading world positions of a tree that did not move: the cached path.
void BM_WorldPositionCached1000(benchmark::State& state) {
  platform::Scene scene("Bench");
  std::vector<GameObject*> all;
  BuildTree(scene.CreateObject("root"), all);
  for (auto _ : state)
    for (GameObject* object : all) benchmark::DoNotOptimize(object->GetTransform().Position());
}
BENCHMARK(BM_WorldPositionCached1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
