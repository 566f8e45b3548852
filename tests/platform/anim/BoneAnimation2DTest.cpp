// 2D rigs: the file format and its faults, posing child objects, looping or set to a time,
// and the component loaded from an object tree.
#include "AnimTestSupport.h"

#include "platform/anim/AnimComponents.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/BoneAnimation2D.h"
#include "platform/anim/BoneRig2D.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"

namespace {

using animtest::ExpectNear;
using platform::BoneAnimation2D;
using platform::BoneRig2D;
using platform::GameObject;
using platform::LogLevel;

// A hand: the palm slides right over 1 s, the finger bends 0 -> 90 degrees and back, looping
// by design; "press" squashes the palm once.
constexpr const char* kHand = R"({
  "frameRate": 10,
  "bones": [
    {"name": "palm", "position": [0, 0]},
    {"name": "finger", "parent": "palm", "position": [0, 2], "rotation": 10, "scale": [1, 1]}
  ],
  "animations": [
    {"name": "point", "duration": 1, "tracks": [
      {"bone": "palm", "position": [{"time": 0, "value": [0, 0]}, {"frame": 10, "value": [4, 0]}]},
      {"bone": "finger", "rotation": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90},
                                      {"time": 1, "value": 0}]}]},
    {"name": "press", "tracks": [
      {"bone": "palm", "scale": [{"time": 0, "value": [1, 1]}, {"time": 2, "value": [1, 0.5]}]}]}
  ]
})";

// For a turn about z alone the quaternion holds w = cos(a/2) and z = sin(a/2), so twice atan2(z,
// w) is the angle. At 90 degrees both are 0.707, atan2 gives 45 and doubling gives 90. A bone
// tilted about x or y as well would not read correctly here.
float RollDegrees(const GameObject& o) {
  const glm::quat q = o.GetTransform().LocalRotation();
  return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

// Builds the objects Hand / palm / finger, named after the rig's bones, with the component on the
// top one. Bone paths are relative to that object, so "palm/finger" leaves out "Hand". The raw
// pointers refer to objects made through scene and are not owned here.
class BoneAnimation2DTest : public animtest::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    // The asserts in SetUp are fatal, so no test body runs with a null rig.
    rig = BoneRig2D::Parse("Tutorial/Hand.rig2d.json", kHand);
    ASSERT_NE(rig, nullptr);
    root = scene.CreateObject("Hand");
    palm = root->CreateChild("palm");
    palm->GetTransform().SetLocalPosition({0, 0, -3});  // depth in the canvas, kept
    finger = palm->CreateChild("finger");
    bones = root->AddComponent<BoneAnimation2D>();
    bones->SetRig(rig);
  }

  std::shared_ptr<BoneRig2D> rig;
  platform::Scene scene{"Test"};
  GameObject* root = nullptr;
  GameObject* palm = nullptr;
  GameObject* finger = nullptr;
  BoneAnimation2D* bones = nullptr;
};

// A parent is kept as an index into Bones(), so 0 means the palm. The animations stay in file
// order, which is what lets other tests pick "point" as 0 and "press" as 1.
TEST_F(BoneAnimation2DTest, RigsKeepBoneTreeAndAnimationOrder) {
  ASSERT_EQ(rig->Bones().size(), 2u);
  EXPECT_EQ(rig->Bones()[1].path, "palm/finger");
  EXPECT_EQ(rig->Bones()[1].parent, 0);
  EXPECT_EQ(bones->AnimationNames(), (std::vector<std::string>{"point", "press"}));
  EXPECT_FLOAT_EQ(rig->Animations()[1].duration, 2.0f);  // from its last key
}

TEST_F(BoneAnimation2DTest, ALoopingAnimationPosesTheBonesAndWraps) {
  ASSERT_TRUE(bones->SetAnimation(0, true));
  // delta is the time since the previous step, not a time on the track; the other two are the pose
  // expected after it.
  struct Step {
    float delta;
    float palmX;
    float fingerRoll;
  };
  // The track reaches 0.25, 0.5, 1.0 and 1.25 s. Palm x is 4 * t and the finger turns 180 degrees
  // per second up to 0.5 s. At exactly 1.0 s the loop is back at its start, so the palm is at 0
  // and not at its last key, 4; 1.25 s poses like 0.25 s.
  const Step steps[] = {
      {0.25f, 1.0f, 45.0f}, {0.25f, 2.0f, 90.0f}, {0.5f, 0.0f, 0.0f}, {0.25f, 1.0f, 45.0f}};
  for (const Step& s : steps) {
    bones->Update(s.delta);
    SCOPED_TRACE(bones->TrackTime());
    // The z of -3 comes from SetUp: the keys hold only x and y, and posing must leave the depth as
    // it was.
    ExpectNear(palm->GetTransform().LocalPosition(), {s.palmX, 0, -3});
    EXPECT_NEAR(RollDegrees(*finger), s.fingerRoll, 0.01f);
    // Position and scale without keys keep the setup pose.
    ExpectNear(finger->GetTransform().LocalPosition(), {0, 2, 0});
  }
  // Only the pose wraps. The track time is the plain sum of the deltas, past the duration of 1 s.
  EXPECT_FLOAT_EQ(bones->TrackTime(), 1.25f);
}

TEST_F(BoneAnimation2DTest, ATrackSetToATimeFollowsItWithoutPlaying) {
  // A loading bar drives the animation: time scale 0, time set by hand.
  ASSERT_TRUE(bones->SetAnimation("press", false));
  // With scale 0 the deltas given to Update add nothing, so the time moves only through
  // SetTrackTime.
  bones->SetTimeScale(0.0f);
  EXPECT_FLOAT_EQ(bones->Duration(), 2.0f);
  // The finger's setup rotation applies as soon as an animation is set.
  EXPECT_NEAR(RollDegrees(*finger), 10.0f, 0.01f);
  // Between its keys at 0 and 2 s the scale is 1 - 0.25 * time, so 1.833 gives 1 - 0.45825 =
  // 0.54175. Times outside the keys hold the nearest one: 5 gives 0.5 and -1 gives 1. The first
  // element spells out std::pair so that the list's type can be deduced from it.
  for (const auto& [time, scaleY] :
       {std::pair{0.0f, 1.0f}, {1.0f, 0.75f}, {1.833f, 0.54175f}, {5.0f, 0.5f}, {-1.0f, 1.0f}}) {
    bones->SetTrackTime(time);
    bones->Update(1.0f / 60.0f);
    // The time reads back as it was set, even at 5 or -1; the limits apply to the pose alone.
    EXPECT_FLOAT_EQ(bones->TrackTime(), time);
    EXPECT_NEAR(palm->GetTransform().LocalScale().y, scaleY, 1e-4f) << time;
  }
}

TEST_F(BoneAnimation2DTest, UnknownAnimationsAndMissingBonesWarn) {
  EXPECT_FALSE(bones->SetAnimation("wave", true));
  // The rig has animations 0 and 1, so 2 is the first number out of range.
  EXPECT_FALSE(bones->SetAnimation(2, true));
  // A refused animation leaves nothing selected, which reads as -1.
  EXPECT_EQ(bones->CurrentAnimation(), -1);
  EXPECT_TRUE(Logged(LogLevel::Warning, "no animation 'wave'"));
  EXPECT_TRUE(Logged(LogLevel::Warning, "no animation number 2 (it has 2)"));

  // Starts a new capture, so that the two warnings above do not enter the counts below.
  platform::Log::StartCapture();
  finger->Destroy();
  ASSERT_TRUE(bones->SetAnimation(0, true));
  for (int i = 0; i < 3; ++i) bones->Update(0.1f);
  // One warning covers SetAnimation and all three updates; a missing bone must not log on every
  // frame.
  EXPECT_EQ(CountAt(LogLevel::Warning), 1u);
  EXPECT_TRUE(Logged(LogLevel::Warning, "no object 'palm/finger' for bone 'finger'"));
  // The bones that do have objects still move: 0.3 s at 4 units per second is 1.2.
  EXPECT_NEAR(palm->GetTransform().LocalPosition().x, 1.2f, 1e-4f);

  // Without a rig: nothing to play, and no noise.
  BoneAnimation2D* idle = palm->AddComponent<BoneAnimation2D>();
  EXPECT_FALSE(idle->SetAnimation(0, true));
  EXPECT_TRUE(idle->AnimationNames().empty());
  idle->Update(0.1f);
  EXPECT_EQ(CountAt(LogLevel::Warning), 1u);
}

TEST_F(BoneAnimation2DTest, BrokenRigsGiveOneErrorNamingTheAsset) {
  // Each pair is a rig text and a piece of the message it must give. In the third, bone 'b' does
  // exist but comes after its child: parents must be listed first. A name may not contain '/'
  // because that joins the names in a bone path.
  const std::pair<const char*, const char*> cases[] = {
      {"[]", "should be a JSON object"},
      {R"({"animations": []})", "missing \"bones\""},
      {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
       "no bone 'b' is listed before this one"},
      {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "a second bone 'a'"},
      {R"({"bones": [{"name": "a/b"}]})", "without '/'"},
      {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "tracks": [{"bone": "z"}]}]})",
       "no bone 'z'"},
      {R"({"bones": [{"name": "a", "position": [1]}]})", "bones[0].position: expected 2 numbers"},
      {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "tracks": [
          {"bone": "a", "rotation": [{"time": 0, "value": "up"}]}]}]})",
       "animations[0].tracks[0].rotation[0].value: expected a number"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    platform::Log::StartCapture();
    EXPECT_EQ(BoneRig2D::Parse("Splash/Splash.rig2d.json", text), nullptr);
    // With a single error logged, the two checks below must match the same message, so it carries
    // both the asset name and the reason.
    EXPECT_EQ(CountAt(LogLevel::Error), 1u);
    EXPECT_TRUE(Logged(LogLevel::Error, "2D rig 'Splash/Splash.rig2d.json' can not be read"));
    EXPECT_TRUE(Logged(LogLevel::Error, reason));
  }
}

TEST_F(BoneAnimation2DTest, ObjectTreesStartTheirAnimationWhenTheyGoLive) {
  animtest::MemoryFiles files;
  // The files must be in place before Parse, which already reads the rigs: the error for the
  // broken one is expected before anything is instantiated.
  files.files["Tutorial/Hand.rig2d.json"] = kHand;
  files.files["Splash/Broken.rig2d.json"] = R"({"bones": 3})";
  platform::ComponentFactory factory;
  platform::RegisterAnimComponents(factory, files.Assets());
  platform::ObjectTreeLoader loader(factory);
  auto tree = loader.Parse("UI/Tutorial.json", R"({"name": "Tutorial", "children": [
    {"name": "Hand", "active": false, "components": [{"type": "BoneAnimation2D",
      "rig": "Tutorial/Hand.rig2d.json", "animation": "point", "loop": true, "timeScale": 2}],
     "children": [{"name": "palm", "children": [{"name": "finger"}]}]},
    {"name": "Splash", "components": [{"type": "BoneAnimation2D", "rig": "Splash/Broken.rig2d.json"}]}
  ]})");
  // A rig that can not be read costs its component the rig, not the whole tree.
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(Logged(LogLevel::Error, "2D rig 'Splash/Broken.rig2d.json' can not be read"));

  platform::SceneManager scenes;
  platform::Scene* ui = scenes.CreateScene("UI");
  GameObject* tutorial = tree->Instantiate(*ui);
  GameObject* hand = tutorial->Find("Hand");
  auto* player = hand->GetComponent<BoneAnimation2D>();
  ASSERT_NE(player, nullptr);
  // Hand is inactive in the tree, so its "animation" entry has not been applied yet; SetActive
  // below starts it.
  EXPECT_EQ(player->CurrentAnimation(), -1);
  hand->SetActive(true);
  EXPECT_EQ(player->CurrentAnimation(), 0);
  EXPECT_TRUE(player->Loop());

  platform::AnimationSystem system;
  system.SetSceneManager(&scenes);
  // The player is never updated directly: the system finds it through the scene manager. 0.25 s at
  // time scale 2 is 0.5 s, where the finger is at its 90 degree key.
  system.Update(0.25f, 0.25f);  // time scale 2: half-way through
  EXPECT_FLOAT_EQ(player->TrackTime(), 0.5f);
  EXPECT_NEAR(RollDegrees(*hand->Find("palm/finger")), 90.0f, 0.01f);

  auto* broken = tutorial->Find("Splash")->GetComponent<BoneAnimation2D>();
  ASSERT_NE(broken, nullptr);
  // The component exists without a rig and, like the idle one above, refuses to play.
  EXPECT_EQ(broken->Rig(), nullptr);
  EXPECT_FALSE(broken->SetAnimation(0, true));
}

}  // namespace
