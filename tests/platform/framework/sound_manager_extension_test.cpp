// The game's sound operations by table id, on a whole booted game with the null mixer: what
// would play and how, the one remembered music track, and rows that are missing.
#include "core/GameEntry.h"
#include "core/SoundExtension.h"
#include "game/GameTestSupport.h"
#include "platform/audio/NullAudio.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/framework/ResourceLoader.h"
#include "platform/framework/SoundManager.h"

#include <gtest/gtest.h>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using platform::AudioCall;
using platform::AudioCallKind;
using platform::LogLevel;
namespace Sound = gobble::SoundExtension;

// Tests here go through the same path: a Sound call looks up its table row and asks the
// SoundManager to play, frames are run so the loader can deliver the clip, and the null mixer's
// recorded calls show what came out. SetUp has to finish first, because the lookups need the
// launched game's tables and the plays need a loader and a mixer on the manager.
class SoundExtensionTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Launch();  // far enough for the tables
    ASSERT_NE(GameEntry::Sound(), nullptr);
    // Without a loader the manager refuses every play and answers kNoSound, so this comes before
    // any test body.
    Manager().SetResourceLoader(GameEntry::Resource());
    // A run without a window plays through the null mixer, which records what it was asked.
    mixer_ = dynamic_cast<platform::NullAudio*>(Manager().AudioMixer());
    // The cast gives null for any other kind of mixer. Stopping here keeps the unchecked cast in
    // Mixer() from being reached with the wrong type.
    ASSERT_NE(mixer_, nullptr);
    // Forget whatever the launch itself asked of the mixer, so that the counts in the tests start
    // from zero.
    Mixer().ClearCalls();
  }
  platform::SoundManager& Manager() { return *GameEntry::Sound(); }
  platform::NullAudio& Mixer() {
    return static_cast<platform::NullAudio&>(*Manager().AudioMixer());
  }
  platform::NullAudio* mixer_ = nullptr;
  std::vector<AudioCall> Plays() { return Mixer().CallsOf(AudioCallKind::Play); }
  // Compares the whole line and the level, so a reworded message or one logged as an error does
  // not count.
  bool Warned(const char* text) {
    for (const platform::LogLine& line : platform::Log::Captured())
      if (line.level == LogLevel::Warning && line.text == text) return true;
    return false;
  }
};

TEST_F(SoundExtensionTest, MusicLoopsAndFadesAndANewTrackFadesTheOldOneOut) {
  // The game's own loop (started when the menu opened) goes first.
  Sound::StopMusic(Manager());
  game_->RunFrames(70);
  Mixer().ClearCalls();
  const platform::SoundSerial first = Sound::PlayMusic(Manager(), 1);
  ASSERT_NE(first, platform::kNoSound);
  EXPECT_EQ(Sound::PlayingMusicSerialId(Manager()), first);
  game_->RunFrames(2);
  ASSERT_EQ(Plays().size(), 1u);
  const AudioCall play = Plays()[0];
  EXPECT_EQ(play.group, "Music");
  EXPECT_EQ(play.clip, "Assets/GameMain/Resources_Release/Music/Music_Main.mp3");
  EXPECT_EQ(play.params.priority, 64);
  EXPECT_TRUE(play.params.loop);
  EXPECT_FLOAT_EQ(play.params.volumeInGroup, 1.0f);
  EXPECT_FLOAT_EQ(play.params.fadeInSeconds, 1.0f);
  EXPECT_FLOAT_EQ(play.params.spatialBlend, 0.0f);
  EXPECT_FALSE(play.params.follow);

  // The next track: the first fades out over a second while the second fades in.
  const platform::SoundSerial second = Sound::PlayMusic(Manager(), 1);
  game_->RunFrames(2);
  ASSERT_EQ(Mixer().CallsOf(AudioCallKind::Stop).size(), 1u);
  EXPECT_EQ(Mixer().CallsOf(AudioCallKind::Stop)[0].serial, play.serial);
  EXPECT_FLOAT_EQ(Mixer().CallsOf(AudioCallKind::Stop)[0].value, 1.0f);
  EXPECT_TRUE(Manager().IsPlayingSound(first));
  EXPECT_TRUE(Manager().IsPlayingSound(second));
  game_->RunFrames(70);
  EXPECT_FALSE(Manager().IsPlayingSound(first));
  EXPECT_TRUE(Manager().IsPlayingSound(second));

  // A music id without a row stops the music and plays nothing.
  EXPECT_EQ(Sound::PlayMusic(Manager(), 99), platform::kNoSound);
  EXPECT_TRUE(Warned("Can not load music '99' from data table."));
  EXPECT_EQ(Sound::PlayingMusicSerialId(Manager()), platform::kNoSound);
  game_->RunFrames(70);
  EXPECT_TRUE(Manager().SoundsInGroup("Music").empty());
  // Nothing remembered: stopping again does nothing.
  Mixer().ClearCalls();
  Sound::StopMusic(Manager());
  EXPECT_TRUE(Mixer().CallsOf(AudioCallKind::Stop).empty());
}

TEST_F(SoundExtensionTest, SoundsAndUiSoundsPlayWithTheirRows) {
  platform::Scene scene("Level");
  platform::GameObject* hero = scene.CreateObject("Hero");
  const platform::SoundSerial bite = Sound::PlaySound(Manager(), 1, hero->Handle());
  const platform::SoundSerial success = Sound::PlaySound(Manager(), 5);
  const platform::SoundSerial click = Sound::PlayUISound(Manager(), 1);
  EXPECT_NE(bite, platform::kNoSound);
  EXPECT_NE(success, platform::kNoSound);
  EXPECT_NE(click, platform::kNoSound);
  game_->RunFrames(2);

  struct Expect {
    const char* clip;
    const char* group;
    int priority;
    bool bound;
    float volume;  // the row's (the bites are quieter, so that a burst of them does not clip)
  };
  const std::vector<Expect> expected = {
      {"Assets/GameMain/Resources_Release/Sounds/Sound_Bite1.wav", "Sound", 100, true, 0.7f},
      {"Assets/GameMain/Resources_Release/Sounds/Sound_Success.wav", "Sound", 50, false, 1.0f},
      {"Assets/GameMain/Resources_Release/UI/UISounds/UISound_Click.wav", "UISound", 50, false,
       1.0f},
  };
  // The loader serves equal load priorities in request order.
  const std::vector<AudioCall> plays = Plays();
  ASSERT_EQ(plays.size(), expected.size());
  for (size_t i = 0; i < plays.size(); ++i) {
    SCOPED_TRACE(expected[i].clip);
    EXPECT_EQ(plays[i].clip, expected[i].clip);
    EXPECT_EQ(plays[i].group, expected[i].group);
    EXPECT_EQ(plays[i].params.priority, expected[i].priority);
    EXPECT_FALSE(plays[i].params.loop);
    EXPECT_FLOAT_EQ(plays[i].params.volumeInGroup, expected[i].volume);
    EXPECT_FLOAT_EQ(plays[i].params.spatialBlend, 0.0f);
    EXPECT_EQ(static_cast<bool>(plays[i].params.follow), expected[i].bound);
  }
  hero->Destroy();
  scene.CollectDestroyed();
}

TEST_F(SoundExtensionTest, MissingRowsAreLoggedAndPlayNothing) {
  // Two different ids, so each warning can only come from its own call.
  EXPECT_EQ(Sound::PlaySound(Manager(), 404), platform::kNoSound);
  EXPECT_EQ(Sound::PlayUISound(Manager(), 405), platform::kNoSound);
  EXPECT_TRUE(Warned("Can not load sound '404' from data table."));
  EXPECT_TRUE(Warned("Can not load UI sound '405' from data table."));
  // Run the frames a load would need; without them the empty list would prove nothing.
  game_->RunFrames(2);
  EXPECT_TRUE(Plays().empty());
}

TEST_F(SoundExtensionTest, MutedGroupsStillPlayButSilentlyAndTheChoiceIsStored) {
  Sound::Mute(Manager(), "Sound", true);
  Sound::SetVolume(Manager(), "UISound", 0.25f);
  // The settings keys are built around the group name, here "Sound" and "UISound".
  EXPECT_EQ(Settings()["Setting.SoundMuted"], true);
  EXPECT_FLOAT_EQ(Settings()["Setting.UISoundVolume"].get<float>(), 0.25f);
  const platform::SoundSerial bite = Sound::PlaySound(Manager(), 2);
  const platform::SoundSerial click = Sound::PlayUISound(Manager(), 1);
  game_->RunFrames(2);
  // A muted sound must still exist in the manager. The check also guards the dereferences below.
  ASSERT_TRUE(Manager().GetSoundInfo(bite));
  ASSERT_TRUE(Manager().GetSoundInfo(click));
  EXPECT_FLOAT_EQ(Manager().GetSoundInfo(bite)->gain, 0.0f);
  // The row's volume 1.0 times the group's 0.25; the mute on "Sound" does not touch this group.
  EXPECT_FLOAT_EQ(Manager().GetSoundInfo(click)->gain, 0.25f);
}

}  // namespace
}  // namespace gobble_test
