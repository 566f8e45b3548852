// Clips: sampling and interpolation, loop and clamp, the file format and its faults, and the
// asset cache with its reader.
#include "AnimTestSupport.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/scene/EulerAngles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using animtest::AngleBetween;
using animtest::ExpectNear;
using platform::AnimationAssets;
using platform::AnimationClip;
using platform::AnimatorController;
using platform::LogLevel;
using platform::QuatFromEuler;

// Keys out of order on purpose; frames at 10 per second; a step at 1.0 s on the scale.
constexpr const char* kArm = R"({
  "length": 2, "frameRate": 10, "loop": false,
  "tracks": [
    {"path": "Body/Arm",
     "position": [{"time": 1, "value": [2, 0, 0]}, {"time": 0, "value": [0, 0, 0]},
                  {"frame": 20, "value": [2, 4, 0]}],
     "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 90, 0]}],
     "scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [1, 1, 1]},
               {"time": 1, "value": [3, 3, 3]}]},
    {"path": "", "rotation": [{"time": 0, "value": [0, 0, 350]}, {"time": 1, "value": [0, 0, 10]}]}
  ]
})";

class AnimationClipTest : public animtest::AnimTest {};

// The position keys are listed as 1 s, 0 s and frame 20, so correct samples also show that the
// parser sorts them and turns frames into seconds: 20 / 10 = 2 s.
TEST_F(AnimationClipTest, SamplesInterpolateBetweenKeysAndHoldOutside) {
  auto clip = AnimationClip::Parse("Arm.anim.json", kArm);
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
  EXPECT_FLOAT_EQ(clip->FrameRate(), 10.0f);
  EXPECT_FALSE(clip->Loop());

  struct Case {
    float time;
    glm::vec3 position;
    float yaw;  // degrees about +Y
    glm::vec3 scale;
  };
  const Case cases[] = {
      {-1.0f, {0, 0, 0}, 0.0f, {1, 1, 1}},  // before the first key (clamped to 0)
      {0.0f, {0, 0, 0}, 0.0f, {1, 1, 1}},   //
      {0.5f, {1, 0, 0}, 22.5f, {1, 1, 1}},  // linear position, spherical rotation
      {1.0f, {2, 0, 0}, 45.0f, {3, 3, 3}},  // two keys at one time: the later wins
      {1.5f, {2, 2, 0}, 67.5f, {3, 3, 3}},  // the frame key (frame 20 = 2 s)
      {2.0f, {2, 4, 0}, 90.0f, {3, 3, 3}},  //
      {9.0f, {2, 4, 0}, 90.0f, {3, 3, 3}},  // past the end: the last pose holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    auto sample = clip->Sample("Body/Arm", c.time);
    ASSERT_TRUE(sample.has_value());
    // Each channel is optional, so all three must be present before they are dereferenced below.
    ASSERT_TRUE(sample->position && sample->rotation && sample->scale);
    ExpectNear(*sample->position, c.position);
    // The tolerance is wide because acos is steep near 1: a dot product one float step below 1
    // already reads as about 0.04 degrees.
    EXPECT_NEAR(AngleBetween(*sample->rotation, QuatFromEuler({0, c.yaw, 0})), 0.0f, 0.05f);
    ExpectNear(*sample->scale, c.scale);
  }
  // A path without a track gives no sample at all, unlike a track that merely lacks a channel.
  EXPECT_FALSE(clip->Sample("Body/Leg", 0.5f).has_value());
}

TEST_F(AnimationClipTest, RotationsTakeTheShorterWayRound) {
  auto clip = AnimationClip::Parse("Arm.anim.json", kArm);
  ASSERT_NE(clip, nullptr);
  // 350 -> 10 degrees of roll passes through 0, not through 180.
  auto mid = clip->Sample("", 0.5f);
  ASSERT_TRUE(mid && mid->rotation);
  // The track with the empty path has rotation keys only, so its sample exists but carries no
  // position.
  EXPECT_FALSE(mid->position.has_value());
  EXPECT_NEAR(AngleBetween(*mid->rotation, glm::quat(1, 0, 0, 0)), 0.0f, 0.05f);
}

// The loop argument overrides the clip's own flag: this clip loops, yet passing false clamps 2.5 s
// to 2.0. When wrapping, a full multiple of the length gives 0 and not the end (4.0 becomes 0.0),
// and negative time counts back from the end (-0.5 becomes 1.5).
TEST_F(AnimationClipTest, LoopingWrapsTimeAndNonLoopingClamps) {
  AnimationClip clip("Walk", 2.0f, true);
  struct Case {
    float time;
    bool loop;
    float local;
  };
  const Case cases[] = {{0.5f, true, 0.5f},  {2.5f, true, 0.5f},  {4.0f, true, 0.0f},
                        {-0.5f, true, 1.5f}, {2.5f, false, 2.0f}, {-0.5f, false, 0.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(clip.LocalTime(c.time, c.loop), c.local) << c.time;
  // With no length there is nothing to wrap around, so the time must come out as 0 rather than as
  // the NaN of a division by zero.
  EXPECT_FLOAT_EQ(AnimationClip("Empty", 0.0f, true).LocalTime(3.0f), 0.0f);
}

// With no length in the file, the time of the last key, 0.75 s, is used.
TEST_F(AnimationClipTest, LengthDefaultsToTheLastKey) {
  auto clip = AnimationClip::Parse(
      "Short.anim.json",
      R"({"tracks": [{"path": "A", "scale": [{"time": 0.75, "value": [1, 1, 1]}]}]})");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->Length(), 0.75f);
  EXPECT_FLOAT_EQ(clip->FrameRate(), AnimationClip::kDefaultFrameRate);
}

TEST_F(AnimationClipTest, BrokenFilesGiveOneErrorNamingTheAssetAndNoClip) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // A reason is matched as part of the message, and most name the faulty element by its index. The
  // rotation of four zeros has an accepted number of values, unlike the position of two, and fails
  // only for having zero length.
  const Case cases[] = {
      {"{not json", "not valid JSON"},
      {"[1, 2]", "should be a JSON object"},
      {R"({"loop": true})", "missing \"tracks\""},
      {R"({"tracks": [{"path": "A"}]})", "tracks[0]: a track needs"},
      {R"({"tracks": [{"position": [{"time": 0, "value": [0, 0, 0]}]}]})",
       "tracks[0]: missing \"path\""},
      {R"({"tracks": [{"path": "A", "position": [{"time": 0, "value": [0, 0]}]}]})",
       "tracks[0].position[0].value: expected 3 numbers"},
      {R"({"tracks": [{"path": "A", "rotation": [{"time": 0, "value": [0, 0, 0, 0]}]}]})",
       "zero length"},
      {R"({"tracks": [{"path": "A", "scale": [{"time": -1, "value": [1, 1, 1]}]}]})", "negative"},
      {R"({"tracks": [{"path": "A", "scale": [{"value": [1, 1, 1]}]}]})",
       "expected \"time\" or \"frame\""},
      {R"({"tracks": [{"path": "A", "scale": []}]})", "at least one key"},
      {R"({"frameRate": 0, "tracks": []})", "frameRate"},
      {R"({"tracks": [{"path": "A", "scale": [{"time": 0, "value": [1, 1, 1]}]},
                      {"path": "A", "scale": [{"time": 0, "value": [1, 1, 1]}]}]})",
       "a second track for 'A'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting the capture again drops the lines of the case before, so the count of one error
    // below holds for this case alone.
    platform::Log::StartCapture();
    EXPECT_EQ(AnimationClip::Parse("Hero/Broken.anim.json", c.text), nullptr);
    EXPECT_EQ(CountAt(LogLevel::Error), 1u);
    EXPECT_TRUE(Logged(LogLevel::Error, "'Hero/Broken.anim.json'"));
    EXPECT_TRUE(Logged(LogLevel::Error, c.reason));
  }
}

// A clip that can not be loaded does not sink its controller: the state stays, with a null clip
// and its own speed. A state that names no clip at all is a fault in the controller file, and the
// whole controller is refused.
TEST_F(AnimationClipTest, AssetsReadEachFileOnceAndRememberFailures) {
  animtest::MemoryFiles files;
  files.files["Idle.anim.json"] =
      R"({"loop": true, "tracks": [{"path": "A", "scale": [{"time": 1, "value": [2, 2, 2]}]}]})";
  files.files["Hero.controller.json"] = R"({"states": [
      {"name": "Idle", "clip": "Idle.anim.json"},
      {"name": "Gone", "clip": "Missing.anim.json", "speed": 2, "loop": true}]})";
  files.files["Bad.controller.json"] = R"({"states": [{"name": "Idle"}]})";
  auto assets = files.Assets();

  auto controller = assets->Controller("Hero.controller.json");
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->States().size(), 2u);
  // The same pointer comes back, so states and direct requests share one loaded clip.
  EXPECT_EQ(controller->States()[0].clip, assets->Clip("Idle.anim.json"));
  EXPECT_TRUE(controller->States()[0].Loops());  // the clip's own flag
  EXPECT_EQ(controller->States()[1].clip, nullptr);
  EXPECT_FLOAT_EQ(controller->States()[1].speed, 2.0f);
  EXPECT_TRUE(Logged(LogLevel::Error,
                     "Animation clip 'Missing.anim.json' can not be loaded: no "
                     "such file"));
  EXPECT_EQ(controller->Layers().size(), 1u);  // the default layer

  EXPECT_EQ(assets->Controller("Bad.controller.json"), nullptr);
  EXPECT_TRUE(Logged(LogLevel::Error, "'Bad.controller.json'"));
  EXPECT_TRUE(Logged(LogLevel::Error, "states[0]: missing \"clip\""));

  // Everything requested below has been asked for before, with success or failure. Unchanged
  // counts show that the cache answers both kinds without reading again or repeating the error.
  const int reads = files.reads;
  const size_t errors = CountAt(LogLevel::Error);
  EXPECT_EQ(assets->Controller("Hero.controller.json"), controller);
  EXPECT_EQ(assets->Controller("Bad.controller.json"), nullptr);
  EXPECT_EQ(assets->Clip("Missing.anim.json"), nullptr);
  EXPECT_EQ(files.reads, reads);
  EXPECT_EQ(CountAt(LogLevel::Error), errors);

  // Without a reader every request fails with the asset named.
  AnimationAssets none{nullptr};
  // This name loaded from the other cache, so the failure here comes from the absent reader and
  // not from the file.
  EXPECT_EQ(none.Clip("Idle.anim.json"), nullptr);
  EXPECT_TRUE(Logged(LogLevel::Error,
                     "'Idle.anim.json' can not be loaded: no animation asset "
                     "reader was given"));
}

// Names of states and layers must be unique within a controller, a layer weight of 2 is refused,
// and a mask must be an array even for a single path.
TEST_F(AnimationClipTest, ControllerFaultsAreNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"states": [{"name": "A", "clip": "a"}, {"name": "A", "clip": "b"}]})",
       "a second state 'A'"},
      {R"({"layers": [{"name": "L", "weight": 2}], "states": []})", "layers[0].weight"},
      {R"({"layers": [{"mask": "Body"}], "states": []})", "layers[0].mask: expected an array"},
      {R"({"layers": [{"name": "L"}, {"name": "L"}], "states": []})", "a second layer 'L'"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    platform::Log::StartCapture();
    // Parsing text directly involves no asset cache, so the made-up clips "a" and "b" add no
    // loading errors to the one expected.
    EXPECT_EQ(AnimatorController::Parse("X.controller.json", text), nullptr);
    EXPECT_EQ(CountAt(LogLevel::Error), 1u);
    EXPECT_TRUE(Logged(LogLevel::Error, reason));
  }
}

TEST_F(AnimationClipTest, FolderReaderTakesOnlyPlainRelativeNames) {
  // The folder lies in the build directory and is made here, so the test needs no files prepared
  // beforehand.
  const std::filesystem::path root =
      std::filesystem::path(GOBBLE_BINARY_DIR) / "anim-folder-reader-test";
  std::filesystem::create_directories(root / "Hero");
  std::ofstream(root / "Hero" / "Idle.anim.json")
      << R"({"tracks": [{"path": "A", "scale": [{"time": 0, "value": [1, 1, 1]}]}]})";
  // This file really exists one level above the root. The name with "../" would therefore find it
  // if the reader just joined the paths, so a null clip shows that the name itself was refused.
  std::ofstream(root.parent_path() / "anim-outside.anim.json")
      << R"({"tracks": [{"path": "A", "scale": [{"time": 0, "value": [1, 1, 1]}]}]})";

  AnimationAssets assets(AnimationAssets::FolderReader(root.string()));
  EXPECT_NE(assets.Clip("Hero/Idle.anim.json"), nullptr);
  // Some of these lead to a file that exists, such as "Hero/../Hero/Idle.anim.json", and are
  // refused all the same. An asset thus has one spelling, with single forward slashes and no
  // parent steps, drive or leading slash.
  for (const char* name :
       {"../anim-outside.anim.json", "/etc/passwd", "Hero/../Hero/Idle.anim.json",
        "Hero\\Idle.anim.json", "Hero//Idle.anim.json", "C:/x.anim.json"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(assets.Clip(name), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "not a plain relative asset name"));
  }
  // A well-formed name passes the name check and fails only on opening, which gives a different
  // message.
  EXPECT_EQ(assets.Clip("Hero/Nothing.anim.json"), nullptr);
  EXPECT_TRUE(Logged(LogLevel::Error,
                     "'Hero/Nothing.anim.json' can not be loaded: the file can "
                     "not be opened"));
  // The checks above are all EXPECT, which do not end the test when they fail, so this cleanup is
  // still reached. The outside file needs its own removal because it is not under the root.
  std::filesystem::remove_all(root);
  std::filesystem::remove(root.parent_path() / "anim-outside.anim.json");
}

}  // namespace
