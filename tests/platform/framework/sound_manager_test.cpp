// Playback through the SoundManager over the null mixer: clips read through the
// ResourceLoader, serial ids, the parameters a sound reaches the mixer with, fades, groups,
// master volume and sounds bound to scene objects.
#include "platform/framework/SoundManager.h"

#include "platform/audio/AudioTestClips.h"
#include "platform/audio/NullAudio.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/framework/ResourceLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace platform {
namespace {

constexpr const char* kBite = "Assets/GameMain/Resources_Release/Sounds/Bite.wav";
constexpr const char* kTrack = "Assets/GameMain/Resources_Release/Music/Track.wav";
constexpr const char* kBroken = "Assets/GameMain/Resources_Release/Sounds/Broken.wav";
constexpr const char* kMissing = "Assets/GameMain/Resources_Release/Sounds/Missing.wav";

std::string Bytes(const std::vector<uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::StartCapture();
    files["/assets/GameMain/Resources_Release/Sounds/Bite.wav"] = Bytes(audiotest::ToneWav(0.5));
    files["/assets/GameMain/Resources_Release/Music/Track.wav"] = Bytes(audiotest::ToneWav(5.0));
    files["/assets/GameMain/Resources_Release/Sounds/Broken.wav"] = "not a clip at all";
    loader.SetAssetRoot("/assets");
    loader.SetFileAccess(ResourceLoader::FileAccess{
        [this](const std::string& path, std::string& out, std::string& error) {
          auto it = files.find(path);
          if (it == files.end()) {
            error = "no such file";
            return false;
          }
          out = it->second;
          return true;
        },
        [this](const std::string& path) { return files.count(path) > 0; }});
    ASSERT_TRUE(sound.AddSoundGroup("Music", 2));
    ASSERT_TRUE(sound.AddSoundGroup("Sound", 4));
    sound.SetAudioMixer(&audio);
    sound.SetResourceLoader(&loader);
  }
  void TearDown() override {
    sound.Shutdown();
    Log::StopCapture();
  }

  // One frame: the loader completes what was asked, then the manager ticks the mixer.
  void Frame(float seconds = 1.0f / 60.0f) {
    loader.Update(seconds, seconds);
    sound.Update(seconds, seconds);
  }
  size_t Count(AudioCallKind kind) const { return audio.CallsOf(kind).size(); }

  std::map<std::string, std::string> files;
  ResourceLoader loader;
  NullAudio audio;
  SoundManager sound;
};

TEST_F(SoundManagerTest, ASoundLoadsItsClipOnceThenPlaysWithItsParameters) {
  PlaySoundParams params;
  params.priority = 40;
  params.loop = true;
  params.volumeInSoundGroup = 0.5f;
  params.fadeInSeconds = 2.0f;
  params.spatialBlend = 0.25f;
  const SoundSerial first = sound.PlaySound(kBite, "Sound", 30, params);
  const SoundSerial second = sound.PlaySound(kBite, "Sound", 30, PlaySoundParams{});
  ASSERT_NE(first, kNoSound);
  EXPECT_GT(second, first);
  // Both wait for the one load; nothing reaches the mixer before it completes.
  EXPECT_TRUE(sound.IsLoadingSound(first));
  EXPECT_TRUE(sound.IsPlayingSound(second));
  EXPECT_EQ(Count(AudioCallKind::Play), 0u);

  Frame();
  EXPECT_EQ(Count(AudioCallKind::LoadClip), 1u);
  ASSERT_EQ(Count(AudioCallKind::Play), 2u);
  const AudioCall play = audio.CallsOf(AudioCallKind::Play)[0];
  EXPECT_EQ(play.group, "Sound");
  EXPECT_EQ(play.clip, kBite);
  EXPECT_EQ(play.params.priority, 40);
  EXPECT_TRUE(play.params.loop);
  EXPECT_FLOAT_EQ(play.params.volumeInGroup, 0.5f);
  EXPECT_FLOAT_EQ(play.params.fadeInSeconds, 2.0f);
  EXPECT_FLOAT_EQ(play.params.spatialBlend, 0.25f);
  EXPECT_FALSE(sound.IsLoadingSound(first));
  EXPECT_EQ(sound.SoundsInGroup("Sound"), (std::vector<SoundSerial>{first, second}));

  // The clip is kept: a third play starts at once, without another load.
  const SoundSerial third = sound.PlaySound(kBite, "Sound", 30, PlaySoundParams{});
  EXPECT_FALSE(sound.IsLoadingSound(third));
  EXPECT_EQ(Count(AudioCallKind::Play), 3u);
  EXPECT_EQ(Count(AudioCallKind::LoadClip), 1u);

  // A one-shot sound ends on its own (0.5 s) and leaves the manager; the loop goes on.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_TRUE(sound.IsPlayingSound(first));
  EXPECT_FALSE(sound.IsPlayingSound(second));
  EXPECT_EQ(sound.SoundsInGroup("Sound"), (std::vector<SoundSerial>{first}));
}

TEST_F(SoundManagerTest, FadesFollowRealTimeAndStoppingWhileLoadingPlaysNothing) {
  PlaySoundParams fadeIn;
  fadeIn.loop = true;
  fadeIn.fadeInSeconds = 1.0f;
  const SoundSerial music = sound.PlaySound(kTrack, "Music", 20, fadeIn);
  Frame(0.0f);
  // Half a second of real time: half way up, whatever the game's time scale.
  loader.Update(0.0f, 0.0f);
  sound.Update(0.0f, 0.5f);
  ASSERT_TRUE(sound.GetSoundInfo(music));
  EXPECT_NEAR(sound.GetSoundInfo(music)->fade, 0.5f, 0.01f);

  EXPECT_TRUE(sound.StopSound(music, 1.0f));
  sound.Update(0.0f, 0.5f);
  EXPECT_TRUE(sound.IsPlayingSound(music));  // still fading out
  EXPECT_TRUE(sound.GetSoundInfo(music)->stopping);
  sound.Update(0.0f, 0.6f);
  EXPECT_FALSE(sound.IsPlayingSound(music));
  EXPECT_FALSE(sound.StopSound(music));

  const SoundSerial early = sound.PlaySound(kBite, "Sound", 30, PlaySoundParams{});
  EXPECT_TRUE(sound.StopSound(early));
  Frame();
  EXPECT_EQ(Count(AudioCallKind::Play), 1u);  // only the music ever played
  EXPECT_FALSE(sound.IsPlayingSound(early));
}

TEST_F(SoundManagerTest, ClipsThatDoNotLoadOrDecodeEndTheirSoundsAndAreNotAskedForAgain) {
  const SoundSerial missing = sound.PlaySound(kMissing, "Sound", 30, PlaySoundParams{});
  const SoundSerial broken = sound.PlaySound(kBroken, "Sound", 30, PlaySoundParams{});
  EXPECT_NE(missing, kNoSound);
  EXPECT_NE(broken, kNoSound);
  Frame();
  EXPECT_FALSE(sound.IsPlayingSound(missing));
  EXPECT_FALSE(sound.IsPlayingSound(broken));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "Can not load sound asset"));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "Broken"));
  EXPECT_EQ(Count(AudioCallKind::Play), 0u);

  // Known bad: refused at once, without reading the files again.
  EXPECT_EQ(sound.PlaySound(kMissing, "Sound", 30, PlaySoundParams{}), kNoSound);
  EXPECT_EQ(sound.PlaySound(kBroken, "Sound", 30, PlaySoundParams{}), kNoSound);
  EXPECT_EQ(loader.LoadingAssetCount(), 0u);
}

TEST_F(SoundManagerTest, RequestsThatCanNotPlayAnswerNoSoundWithAReason) {
  SoundManager bare;
  bare.AddSoundGroup("Sound");
  struct Case {
    const char* what;
    SoundManager* manager;
    const char* asset;
    const char* group;
    const char* warning;
  };
  SoundManager noLoader;
  noLoader.AddSoundGroup("Sound");
  noLoader.SetAudioMixer(&audio);
  for (const Case& c : {
           Case{"empty asset", &sound, "", "Sound", "Sound asset name is invalid."},
           Case{"unknown group", &sound, kBite, "Voice", "Sound group 'Voice' does not exist"},
           Case{"no mixer", &bare, kBite, "Sound", "No audio mixer is attached"},
           Case{"no loader", &noLoader, kBite, "Sound", "No resource loader is set"},
       }) {
    SCOPED_TRACE(c.what);
    Log::StopCapture();
    Log::StartCapture();
    EXPECT_EQ(c.manager->PlaySound(c.asset, c.group, 30, PlaySoundParams{}), kNoSound);
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, c.warning));
  }
  noLoader.SetAudioMixer(nullptr);
}

TEST_F(SoundManagerTest, GroupMuteVolumeAndMasterVolumeShapeTheGain) {
  const SoundSerial s = sound.PlaySound(kTrack, "Music", 20, PlaySoundParams{});
  Frame();
  ASSERT_TRUE(sound.GetSoundInfo(s));
  EXPECT_FLOAT_EQ(sound.GetSoundInfo(s)->gain, 1.0f);
  sound.SetGroupVolume("Music", 0.5f);
  sound.SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(sound.GetSoundInfo(s)->gain, 0.25f);
  sound.SetGroupMute("Music", true);
  EXPECT_FLOAT_EQ(sound.GetSoundInfo(s)->gain, 0.0f);
  // Muting leaves the sound playing, so unmuting brings it back where it was.
  sound.SetGroupMute("Music", false);
  EXPECT_FLOAT_EQ(sound.GetSoundInfo(s)->gain, 0.25f);
  sound.SetMasterVolume(7.0f);
  EXPECT_FLOAT_EQ(sound.MasterVolume(), 1.0f);

  // A mixer attached later takes the groups and the master volume as they are.
  NullAudio later;
  sound.SetMasterVolume(0.3f);
  sound.SetAudioMixer(&later);
  EXPECT_EQ(later.GroupChannels("Music"), std::make_pair(0, 2));
  EXPECT_FLOAT_EQ(later.GetGroupVolume("Music"), 0.5f);
  EXPECT_FLOAT_EQ(later.GetMasterVolume(), 0.3f);
  // The first mixer's sound ended with the switch; the new mixer loads the clip anew.
  EXPECT_FALSE(sound.IsPlayingSound(s));
  EXPECT_FALSE(audio.IsPlaying(audio.CallsOf(AudioCallKind::Play)[0].serial));
  const SoundSerial again = sound.PlaySound(kTrack, "Music", 20, PlaySoundParams{});
  Frame();
  EXPECT_TRUE(sound.GetSoundInfo(again));
  EXPECT_EQ(later.CallsOf(AudioCallKind::LoadClip).size(), 1u);
  sound.SetAudioMixer(nullptr);
}

TEST_F(SoundManagerTest, ABoundSoundFollowsItsObjectAndEndsWithIt) {
  Scene scene("Level");
  GameObject* hero = scene.CreateObject("Hero");
  hero->GetTransform().SetPosition(glm::vec3{3.0f, 0.0f, 0.0f});
  PlaySoundParams params;
  params.loop = true;
  params.spatialBlend = 1.0f;
  const SoundSerial s = sound.PlaySound(kBite, "Sound", 30, params, hero->Handle());
  Frame();
  ASSERT_TRUE(sound.GetSoundInfo(s));
  EXPECT_TRUE(sound.GetSoundInfo(s)->bound);
  const float far = sound.GetSoundInfo(s)->gain;
  EXPECT_GT(sound.GetSoundInfo(s)->pan, 0.0f);  // on the right of the listener

  hero->GetTransform().SetPosition(glm::vec3{0.5f, 0.0f, 0.0f});
  Frame();
  EXPECT_GT(sound.GetSoundInfo(s)->gain, far);

  hero->Destroy();
  Frame();
  EXPECT_FALSE(sound.IsPlayingSound(s));
  // An object already gone is not followed at all.
  EXPECT_EQ(sound.PlaySound(kBite, "Sound", 30, params, hero->Handle()), kNoSound);
  scene.CollectDestroyed();
}

}  // namespace
}  // namespace platform
