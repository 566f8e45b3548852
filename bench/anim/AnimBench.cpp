// The cost of posing a character: a 24-joint body with a looping idle on the whole body and
// bites on both arm layers (the both-hands case), one of them mid cross-fade; and the per-frame
// walk of the animation system over a scene holding several such characters.
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/EulerAngles.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::AnimationClip;
using platform::AnimatorController;
using platform::GameObject;

// Builds jointed bodies in code and times posing them in two ways: one Animator updated directly,
// and an AnimationSystem walking a scene of several. MakeHero creates the controller for the first
// body and stores it in the caller's pointer. Later bodies share it, which works because clips
// find joints by path and every body has the same paths. All building happens before the timed
// loops.
constexpr int kJointsPerChain = 8;  // spine, left arm, right arm: 3 chains of 8

// Returns the 24 paths relative to the root, parents before children: "Spine0", "Spine0/Spine1"
// and so on. The root's own name is not part of them.
std::vector<std::string> BuildBody(GameObject& root) {
  std::vector<std::string> paths;
  for (const char* chain : {"Spine", "LeftArm", "RightArm"}) {
    // Each chain starts again from the root, so the arms are siblings of the spine rather than
    // hanging from it.
    GameObject* parent = &root;
    std::string path;
    for (int i = 0; i < kJointsPerChain; ++i) {
      const std::string name = fmt::format("{}{}", chain, i);
      parent = parent->CreateChild(name);
      path = path.empty() ? name : path + "/" + name;
      paths.push_back(path);
    }
  }
  return paths;
}

// Every joint keyed in rotation and position, 30 keys over 1 s.
std::shared_ptr<AnimationClip> MakeClip(const std::string& name,
                                        const std::vector<std::string>& paths, bool loop) {
  auto clip = std::make_shared<AnimationClip>(name, 1.0f, loop);
  for (size_t j = 0; j < paths.size(); ++j) {
    platform::JointTrack track;
    track.path = paths[j];
    for (int k = 0; k < 30; ++k) {
      // Dividing by 29, not 30, puts the first key at 0 and the last exactly at 1.0, the clip's
      // length.
      const float t = static_cast<float>(k) / 29.0f;
      // The joint number goes into the rotation so that the tracks differ from one another.
      track.rotation.push_back({t, platform::QuatFromEuler({t * 30.0f, 0.0f, float(j)})});
      track.position.push_back({t, glm::vec3(0.0f, t, 0.0f)});
    }
    clip->AddTrack(std::move(track));
  }
  return clip;
}

// State names and layer order are a contract with MakeHero, which plays by name on layers 0, 1 and
// 2.
std::shared_ptr<const AnimatorController> MakeController(const std::vector<std::string>& paths) {
  auto controller = std::make_shared<AnimatorController>();
  controller->SetName("Bench");
  controller->AddState({"Idle", "", MakeClip("Idle", paths, true), 1.0f, {}});
  controller->AddState({"LeftBite", "", MakeClip("LeftBite", paths, false), 1.0f, {}});
  controller->AddState({"RightBite", "", MakeClip("RightBite", paths, false), 1.0f, {}});
  // Each arm's mask names just the top joint of its chain; the body layer has no mask entries.
  controller->SetLayers({{"Body", {}, 1.0f},
                         {"LeftArm", platform::AvatarMask({"LeftArm0"}), 1.0f},
                         {"RightArm", platform::AvatarMask({"RightArm0"}), 1.0f}});
  return controller;
}

platform::Animator* MakeHero(platform::Scene& scene, const std::string& name,
                             std::shared_ptr<const AnimatorController>& controller) {
  GameObject* root = scene.CreateObject(name);
  const std::vector<std::string> paths = BuildBody(*root);
  // Filled through the reference on the first call, so a scene of ten heroes holds one set of
  // clips.
  if (!controller) controller = MakeController(paths);
  auto* animator = root->AddComponent<platform::Animator>();
  animator->SetController(controller);
  animator->Play("Idle", 0);
  // Speed 0 stops the bite from advancing by itself; the single-character benchmark sets its time
  // by hand.
  animator->Play("LeftBite", 1, 0.0f)->SetSpeed(0.0f);
  animator->Play("RightBite", 2, 0.0f);
  animator->CrossFade("Idle", 10.0f, 2);  // stays mid-fade for the whole run
  return animator;
}

void BM_AnimatorUpdateOneCharacter(benchmark::State& state) {
  // Keeps lesser log messages off the console, where printing would disturb the timing.
  platform::Log::SetConsoleLevel(platform::LogLevel::Error);
  platform::Scene scene("Bench");
  std::shared_ptr<const AnimatorController> controller;
  platform::Animator* animator = MakeHero(scene, "Hero", controller);
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.016f;
    // Subtracting the whole part wraps the time into 0 up to 1: at t = 2.5 the bite is posed at
    // 0.5, so it samples new places instead of resting at its end.
    animator->SetNormalizedTime("LeftBite", 1, t - static_cast<int>(t));
    animator->Update(1.0f / 60.0f);
    // Makes the compiler treat the written poses as observed, so the work is not optimised away.
    benchmark::ClobberMemory();
  }
  state.counters["joints"] = 3 * kJointsPerChain;
}
BENCHMARK(BM_AnimatorUpdateOneCharacter);

void BM_AnimationSystemFrame(benchmark::State& state) {
  platform::Log::SetConsoleLevel(platform::LogLevel::Error);
  platform::SceneManager scenes;
  platform::Scene* level = scenes.CreateScene("Level");
  std::shared_ptr<const AnimatorController> controller;
  for (int i = 0; i < state.range(0); ++i) MakeHero(*level, fmt::format("Hero{}", i), controller);
  // Scenery the walk has to pass over.
  for (int i = 0; i < 200; ++i) level->CreateObject(fmt::format("Prop{}", i))->CreateChild("Part");
  platform::AnimationSystem system;
  system.SetSceneManager(&scenes);
  for (auto _ : state) {
    system.Update(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::ClobberMemory();
  }
  // Reported beside the time so that the runs with 1, 3 and 10 characters can be compared per
  // character.
  state.counters["characters"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AnimationSystemFrame)->Arg(1)->Arg(3)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
