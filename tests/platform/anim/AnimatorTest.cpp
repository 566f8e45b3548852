// The Animator: layers with masks and weights, cross-fades, states stepped by hand, loop and
// clamp, the rest pose, loading from object trees, bad input, and the per-frame system.
#include "AnimTestSupport.h"

#include <nlohmann/json.hpp>
#include "platform/anim/AnimComponents.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/EulerAngles.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"

namespace {

using animtest::AngleBetween;
using animtest::ExpectNear;
using platform::AnimationState;
using platform::Animator;
using platform::AvatarMask;
using platform::ClipTransition;
using platform::FadeMode;
using platform::GameObject;
using platform::LogLevel;
using platform::QuatFromEuler;

constexpr float kFrame = 1.0f / 60.0f;

// Idle moves both arms up over 2 s, looping; Bite pushes both arms forward and shrinks the
// left hand over 1 s; Raise turns the left arm 90 degrees about Z.
void AddHeroFiles(animtest::MemoryFiles& files) {
  files.files["Hero/Idle.anim.json"] = R"({"length": 2, "loop": true, "tracks": [
    {"path": "Body/LeftArm", "position": [{"time": 0, "value": [-1, 0, 0]},
                                           {"time": 2, "value": [-1, 2, 0]}]},
    {"path": "Body/RightArm", "position": [{"time": 0, "value": [1, 0, 0]},
                                            {"time": 2, "value": [1, 2, 0]}]}]})";
  files.files["Hero/Bite.anim.json"] = R"({"length": 1, "tracks": [
    {"path": "Body/LeftArm", "position": [{"time": 0, "value": [-1, 0, 0]},
                                           {"time": 1, "value": [-1, 0, 4]}]},
    {"path": "Body/LeftArm/Hand", "scale": [{"time": 0, "value": [1, 1, 1]},
                                             {"time": 1, "value": [0, 0, 0]}]},
    {"path": "Body/RightArm", "position": [{"time": 0, "value": [1, 0, 0]},
                                            {"time": 1, "value": [1, 0, 4]}]}]})";
  files.files["Hero/Raise.anim.json"] = R"({"length": 1, "tracks": [
    {"path": "Body/LeftArm", "rotation": [{"time": 0, "value": [0, 0, 0]},
                                           {"time": 1, "value": [0, 0, 90]}]}]})";
  files.files["Hero.controller.json"] = R"({
    "layers": [{"name": "Body"},
               {"name": "LeftArm", "mask": ["Body/LeftArm"]},
               {"name": "RightArm", "mask": ["Body/RightArm"]}],
    "states": [{"name": "Idle", "clip": "Hero/Idle.anim.json"},
               {"name": "Bite", "clip": "Hero/Bite.anim.json"},
               {"name": "Raise", "clip": "Hero/Raise.anim.json"}]})";
}

class AnimatorTest : public animtest::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    AddHeroFiles(files);
    assets = files.Assets();
    model = scene.CreateObject("Model");
    GameObject* body = model->CreateChild("Body");
    leftArm = body->CreateChild("LeftArm");
    leftArm->GetTransform().SetLocalPosition({-1, 0, 0});
    hand = leftArm->CreateChild("Hand");
    rightArm = body->CreateChild("RightArm");
    rightArm->GetTransform().SetLocalPosition({1, 0, 0});
    head = body->CreateChild("Head");
    animator = model->AddComponent<Animator>();
    animator->SetController(assets->Controller("Hero.controller.json"));
    ASSERT_NE(animator->Controller(), nullptr);
  }

  glm::vec3 Pos(GameObject* o) const { return o->GetTransform().LocalPosition(); }

  animtest::MemoryFiles files;
  std::shared_ptr<platform::AnimationAssets> assets;
  platform::Scene scene{"Test"};
  GameObject* model = nullptr;
  GameObject* leftArm = nullptr;
  GameObject* hand = nullptr;
  GameObject* rightArm = nullptr;
  GameObject* head = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, LayersDriveOnlyTheJointsOfTheirMasks) {
  EXPECT_EQ(animator->LayerCount(), 3);
  AnimationState* idle = animator->Play("Idle", 0, 0.5f);
  ASSERT_NE(idle, nullptr);
  idle->SetSpeed(0.0f);
  head->GetTransform().SetLocalPosition({0, 3, 0});
  animator->Evaluate();
  ExpectNear(Pos(leftArm), {-1, 1, 0});
  ExpectNear(Pos(rightArm), {1, 1, 0});

  // The left-arm layer takes the left arm and the hand below it, not the right arm.
  AnimationState* bite = animator->Play("Bite", 1, 0.5f);
  ASSERT_NE(bite, nullptr);
  bite->SetSpeed(0.0f);
  animator->Update(kFrame);
  ExpectNear(Pos(leftArm), {-1, 0, 2});
  ExpectNear(hand->GetTransform().LocalScale(), glm::vec3(0.5f));
  ExpectNear(Pos(rightArm), {1, 1, 0});
  ExpectNear(Pos(head), {0, 3, 0});  // no clip animates the head: never written

  // Half the layer's weight: half-way between the body's pose and the bite's.
  ASSERT_TRUE(animator->SetLayerWeight(1, 0.5f));
  animator->Evaluate();
  ExpectNear(Pos(leftArm), {-1, 0.5f, 1});

  // A mask set by code takes over: the layer now only drives the hand.
  ASSERT_TRUE(animator->SetLayerWeight(1, 1.0f));
  ASSERT_TRUE(animator->SetLayerMask(1, AvatarMask({"Body/LeftArm/Hand"})));
  animator->Evaluate();
  ExpectNear(Pos(leftArm), {-1, 1, 0});
  ExpectNear(hand->GetTransform().LocalScale(), glm::vec3(0.5f));

  // The right-arm layer with its own copy of the state and its own time.
  AnimationState* rightBite = animator->Play("Bite", 2, 0.25f);
  ASSERT_NE(rightBite, nullptr);
  EXPECT_NE(rightBite, bite);
  animator->Evaluate();
  ExpectNear(Pos(rightArm), {1, 0, 1});
  EXPECT_FLOAT_EQ(bite->NormalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, CrossFadeMovesWeightsOverTheGivenTime) {
  AnimationState* idle = animator->Play("Idle", 0, 0.0f);
  idle->SetSpeed(0.0f);
  AnimationState* bite = animator->CrossFade("Bite", 0.5f, 0);
  ASSERT_NE(bite, nullptr);
  EXPECT_EQ(animator->CurrentState(0), bite);
  animator->Update(0.25f);
  EXPECT_FLOAT_EQ(idle->Weight(), 0.5f);
  EXPECT_FLOAT_EQ(bite->Weight(), 0.5f);
  EXPECT_FLOAT_EQ(bite->Time(), 0.25f);     // a stopped state fades in from its start
  ExpectNear(Pos(leftArm), {-1, 0, 0.5f});  // the mean of (-1, 0, 0) and (-1, 0, 1)
  animator->Update(0.25f);
  EXPECT_FLOAT_EQ(bite->Weight(), 1.0f);
  EXPECT_FALSE(idle->IsPlaying());
  ExpectNear(Pos(leftArm), {-1, 0, 2});

  // From the middle of a fade: a fixed speed finishes the rest sooner, a fixed duration not.
  struct Case {
    FadeMode mode;
    float idleWeightAfterQuarter;
  };
  for (const Case& c : {Case{FadeMode::FixedSpeed, 1.0f}, Case{FadeMode::FixedDuration, 0.75f}}) {
    animator->Play("Bite", 0, 0.0f);
    animator->CrossFade("Idle", 0.5f, 0);
    animator->Update(0.25f);
    ASSERT_FLOAT_EQ(idle->Weight(), 0.5f);
    animator->CrossFade("Idle", 0.5f, 0, c.mode);
    animator->Update(0.25f);
    EXPECT_FLOAT_EQ(idle->Weight(), c.idleWeightAfterQuarter);
    EXPECT_FLOAT_EQ(bite->Weight(), 1.0f - c.idleWeightAfterQuarter);
  }

  // A playing state keeps its time when faded to again, unless the fade is from the start.
  animator->Play("Bite", 0, 0.8f);
  animator->CrossFade("Bite", 0.2f, 0);
  EXPECT_FLOAT_EQ(bite->NormalizedTime(), 0.8f);
  animator->CrossFade("Bite", 0.2f, 0, FadeMode::FromStart);
  EXPECT_FLOAT_EQ(bite->NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, AStateFadingInOnTheBaseLayerFadesFromTheRestPose) {
  AnimationState* raise = animator->CrossFade("Raise", 1.0f, 0);
  ASSERT_NE(raise, nullptr);
  raise->SetSpeed(0.0f);
  raise->SetNormalizedTime(1.0f);
  animator->Update(0.5f);
  EXPECT_NEAR(AngleBetween(leftArm->GetTransform().LocalRotation(), QuatFromEuler({0, 0, 45})),
              0.0f, 0.05f);
  ExpectNear(Pos(leftArm), {-1, 0, 0});  // Raise has no position keys; the rest holds
}

TEST_F(AnimatorTest, TransitionsApplyFadeSpeedAndStart) {
  std::string error;
  auto plain = ClipTransition::FromJson("Raise", error);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->state, "Raise");
  EXPECT_FLOAT_EQ(plain->fadeSeconds, ClipTransition::kDefaultFadeSeconds);
  auto full = ClipTransition::FromJson(
      nlohmann::json::parse(R"({"state": "Bite", "fade": 0, "speed": 0, "normalizedTime": 0.5})"),
      error);
  ASSERT_TRUE(full.has_value());

  AnimationState* bite = animator->Play(*full, 1);
  ASSERT_NE(bite, nullptr);
  EXPECT_FLOAT_EQ(bite->Weight(), 1.0f);
  EXPECT_FLOAT_EQ(bite->Speed(), 0.0f);
  EXPECT_FLOAT_EQ(bite->NormalizedTime(), 0.5f);
  AnimationState* raise = animator->Play(*plain, 1);
  EXPECT_FLOAT_EQ(raise->Weight(), 0.0f);
  animator->Update(0.125f);
  EXPECT_FLOAT_EQ(raise->Weight(), 0.5f);

  for (const char* bad : {R"({"fade": 1})", R"({"state": "A", "mode": "Sideways"})", "3",
                          R"({"state": "A", "fade": -1})"}) {
    EXPECT_FALSE(ClipTransition::FromJson(nlohmann::json::parse(bad), error).has_value()) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(AnimatorTest, AStateSteppedByHandFollowsItsNormalisedTime) {
  // The arm layer idles through its bite at a hundred times the speed: it reaches the end in
  // one frame and holds the last pose.
  AnimationState* bite = animator->Play("Bite", 1, 0.0f);
  bite->SetSpeed(100.0f);
  animator->Update(kFrame);
  EXPECT_GT(bite->NormalizedTime(), 1.0f);
  ExpectNear(Pos(leftArm), {-1, 0, 4});

  // A bite of 0.7 s stepped frame by frame at speed 0: 43 frames.
  const float second = 0.7f;
  const int frames = static_cast<int>(second / 0.016f);
  ASSERT_EQ(frames, 43);
  bite = animator->Play("Bite", 1, 0.0f);
  bite->SetSpeed(0.0f);
  float t = 0.0f;
  for (int i = 0; i < frames; ++i) {
    t = static_cast<float>(i + 1) * 0.016f / second;
    ASSERT_TRUE(animator->SetNormalizedTime("Bite", 1, t));
    animator->Update(kFrame);
    ASSERT_FLOAT_EQ(bite->NormalizedTime(), t);  // speed 0: the update does not move it
    ASSERT_NEAR(Pos(leftArm).z, 4.0f * t, 1e-4f);
  }
  EXPECT_NEAR(t, 0.983f, 0.001f);
  ExpectNear(hand->GetTransform().LocalScale(), glm::vec3(1.0f - t));
}

TEST_F(AnimatorTest, LoopingStatesWrapAndOthersHoldTheirEnd) {
  AnimationState* idle = animator->Play("Idle", 0, 0.0f);
  AnimationState* bite = animator->Play("Bite", 2, 0.0f);
  animator->Update(2.5f);
  EXPECT_FLOAT_EQ(idle->NormalizedTime(), 1.25f);
  ExpectNear(Pos(leftArm), {-1, 0.5f, 0});  // 2.5 s into a 2 s loop
  EXPECT_FLOAT_EQ(bite->NormalizedTime(), 2.5f);
  ExpectNear(Pos(rightArm), {1, 0, 4});  // held at the end

  // A state's loop flag can be changed at run time.
  bite->SetLoop(true);
  animator->Evaluate();
  ExpectNear(Pos(rightArm), {1, 0, 2});
}

TEST_F(AnimatorTest, StoppedLayersLeaveTheRestPose) {
  animator->Play("Idle", 0, 0.5f);
  animator->Play("Bite", 1, 1.0f);
  animator->Evaluate();
  ExpectNear(Pos(leftArm), {-1, 0, 4});
  animator->StopAll();
  animator->Update(kFrame);
  ExpectNear(Pos(leftArm), {-1, 0, 0});
  ExpectNear(Pos(rightArm), {1, 0, 0});
  ExpectNear(hand->GetTransform().LocalScale(), glm::vec3(1.0f));
  EXPECT_EQ(animator->CurrentState(0), nullptr);
}

TEST_F(AnimatorTest, UnknownStatesLayersAndJointsWarnOnceAndChangeNothing) {
  EXPECT_EQ(animator->Play("Dance"), nullptr);
  EXPECT_EQ(animator->CrossFade("Dance", 0.2f), nullptr);
  EXPECT_FALSE(animator->SetNormalizedTime("Dance", 0, 0.5f));
  EXPECT_EQ(CountAt(LogLevel::Warning), 1u);
  EXPECT_TRUE(Logged(LogLevel::Warning, "no state 'Dance'"));

  EXPECT_EQ(animator->Play("Idle", Animator::kMaxLayers), nullptr);
  EXPECT_EQ(animator->Play("Idle", -1), nullptr);
  EXPECT_TRUE(Logged(LogLevel::Warning, "there is no layer -1"));
  // A layer past the controller's is added on demand.
  ASSERT_NE(animator->Play("Idle", 4), nullptr);
  EXPECT_EQ(animator->LayerCount(), 5);

  // A clip naming a joint the model lacks: one Warning, the other tracks still play.
  platform::Log::StartCapture();
  files.files["Lost.anim.json"] = R"({"tracks": [
    {"path": "Body/Neck", "position": [{"time": 0, "value": [0, 9, 0]}]},
    {"path": "Body/RightArm", "position": [{"time": 0, "value": [7, 0, 0]}]}]})";
  files.files["Lost.controller.json"] =
      R"({"states": [{"name": "Lost", "clip": "Lost.anim.json"}]})";
  animator->SetController(assets->Controller("Lost.controller.json"));
  animator->Play("Lost");
  for (int i = 0; i < 3; ++i) animator->Update(kFrame);
  EXPECT_EQ(CountAt(LogLevel::Warning), 1u);
  EXPECT_TRUE(Logged(LogLevel::Warning, "no joint 'Body/Neck'"));
  ExpectNear(Pos(rightArm), {7, 0, 0});
}

TEST_F(AnimatorTest, AnIdleAnimatorAnswersEveryCallQuietly) {
  Animator* idle = head->AddComponent<Animator>();
  EXPECT_EQ(idle->Play("Idle"), nullptr);
  EXPECT_EQ(idle->CrossFade("Idle", 0.1f, 1), nullptr);
  EXPECT_FALSE(idle->SetLayerMask(1, AvatarMask({"x"})));
  EXPECT_EQ(idle->LayerCount(), 0);
  idle->Update(kFrame);
  EXPECT_EQ(CountAt(LogLevel::Warning), 0u);
}

TEST_F(AnimatorTest, ObjectTreesLoadTheirControllerOncePerFile) {
  platform::ComponentFactory factory;
  platform::RegisterAnimComponents(factory, assets);
  platform::ObjectTreeLoader loader(factory);
  files.files["Broken.controller.json"] = "{";
  const char* kModel = R"({"name": "Hero", "components": [
      {"type": "Animator", "controller": "Hero.controller.json", "unscaledTime": true}],
    "children": [{"name": "Body", "children": [
      {"name": "LeftArm", "position": [-1, 0, 0]}, {"name": "RightArm", "position": [1, 0, 0]}]},
      {"name": "Broken", "components": [{"type": "Animator", "controller": "Broken.controller.json"}]},
      {"name": "Missing", "components": [{"type": "Animator", "controller": "Gone.controller.json"}]}]})";
  auto tree = loader.Parse("Entities/Hero.prefab.json", kModel);
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(Logged(LogLevel::Error,
                     "Animator controller 'Broken.controller.json' can not be "
                     "read: not valid JSON"));
  EXPECT_TRUE(Logged(LogLevel::Error,
                     "Animator controller 'Gone.controller.json' can not be "
                     "loaded: no such file"));
  const size_t errors = CountAt(LogLevel::Error);

  GameObject* a = tree->Instantiate(scene);
  GameObject* b = tree->Instantiate(scene);
  Animator* first = a->GetComponent<Animator>();
  Animator* second = b->GetComponent<Animator>();
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->UnscaledTime());
  EXPECT_EQ(first->Controller(), second->Controller());
  first->Play("Idle", 0, 0.5f);
  first->Evaluate();
  second->Evaluate();
  ExpectNear(a->Find("Body/LeftArm")->GetTransform().LocalPosition(), {-1, 1, 0});
  ExpectNear(b->Find("Body/LeftArm")->GetTransform().LocalPosition(), {-1, 0, 0});

  // The broken ones stay idle; nothing more is logged, whatever the game asks of them.
  for (const char* path : {"Broken", "Missing"}) {
    Animator* broken = a->Find(path)->GetComponent<Animator>();
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->Controller(), nullptr);
    EXPECT_EQ(broken->Play("Idle", 1, 0.0f), nullptr);
    broken->Update(kFrame);
  }
  EXPECT_EQ(CountAt(LogLevel::Error), errors);

  // Without a reader the named controller can not load: an Error naming it.
  platform::ComponentFactory bare;
  platform::RegisterAnimComponents(bare);
  platform::ObjectTreeLoader bareLoader(bare);
  ASSERT_NE(bareLoader.Parse("Entities/Hero.prefab.json", kModel), nullptr);
  EXPECT_TRUE(Logged(LogLevel::Error,
                     "'Hero.controller.json' can not be loaded: no animation "
                     "asset reader"));
}

TEST_F(AnimatorTest, TheSystemMovesLiveAnimatorsByTheirClock) {
  platform::AnimationSystem system;
  system.Update(kFrame, kFrame);
  system.Update(kFrame, kFrame);
  EXPECT_EQ(CountAt(LogLevel::Warning), 1u);
  EXPECT_TRUE(Logged(LogLevel::Warning, "AnimationSystem has no scene manager"));

  platform::SceneManager scenes;
  platform::Scene* level = scenes.CreateScene("Level");
  auto make = [&](platform::Scene& in, const char* name, bool unscaled) {
    GameObject* root = in.CreateObject(name);
    root->CreateChild("Body")->CreateChild("LeftArm");
    Animator* a = root->AddComponent<Animator>();
    a->SetController(assets->Controller("Hero.controller.json"));
    a->SetUnscaledTime(unscaled);
    return a->Play("Idle");
  };
  AnimationState* scaled = make(*level, "Scaled", false);
  AnimationState* unscaled = make(scenes.Persistent(), "Unscaled", true);
  AnimationState* hidden = make(*level, "Hidden", false);
  level->Find("Hidden")->SetActive(false);

  system.SetSceneManager(&scenes);
  system.Update(0.0f, 0.5f);  // a frame with the time scale at 0
  EXPECT_FLOAT_EQ(scaled->Time(), 0.0f);
  EXPECT_FLOAT_EQ(unscaled->Time(), 0.5f);
  system.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(scaled->Time(), 0.25f);
  EXPECT_FLOAT_EQ(unscaled->Time(), 0.75f);
  EXPECT_FLOAT_EQ(hidden->Time(), 0.0f);
  ExpectNear(level->Find("Scaled/Body/LeftArm")->GetTransform().LocalPosition(), {-1, 0.25f, 0});
}

}  // namespace
