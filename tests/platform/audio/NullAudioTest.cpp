// The mixer's bookkeeping, exercised through NullAudio (the same ChannelMixer the real mixer
// runs on): groups, serial ids, volumes, fades, priority, clips and bound sounds.
#include "platform/audio/NullAudio.h"

#include "platform/audio/AudioTestClips.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

// Drives a NullAudio by hand and reads back what it would be playing, so the rules for channels,
// gain, fades, eviction and clip handles are checked as plain numbers. A typical test plays a clip
// into a named group, keeps the returned serial, moves time on with Update and then asks about
// that serial. Groups and clips have to exist first, because Play needs both. gtest builds the
// fixture anew for each test, so no sound or volume setting carries over.
class NullAudioTest : public ::testing::Test {
 protected:
  // Channels are handed out in the order of these calls, so reordering them changes the ranges
  // that the first test expects.
  void SetUp() override {
    ASSERT_TRUE(audio.AddGroup("Music", 2));
    ASSERT_TRUE(audio.AddGroup("Sound", 4));
    ASSERT_TRUE(audio.AddGroup("UISound", 2));
    // 0.1 seconds runs out within a couple of updates. 5 seconds outlasts the time that the tests
    // let the long clip play, so a long sound that disappears was ended by something other than
    // its length.
    shortClip = audio.LoadClip("Short", audiotest::ToneWav(0.1));
    longClip = audio.LoadClip("Long", audiotest::ToneWav(5.0));
    ASSERT_FALSE(shortClip.IsNull());
    ASSERT_FALSE(longClip.IsNull());
  }

  // Gives -1 for a serial that no longer plays, so a sound that has ended cannot pass for one that
  // is merely silent at 0.
  float Gain(SoundSerial serial) const {
    std::optional<SoundInfo> info = audio.GetSound(serial);
    return info ? info->gain : -1.0f;
  }

  SoundSerial PlayLong(std::string_view group, int priority = kDefaultSoundPriority) {
    SoundParams params;
    params.priority = priority;
    return audio.Play(group, longClip, params);
  }

  NullAudio audio;
  AudioClipHandle shortClip;
  AudioClipHandle longClip;
};

TEST_F(NullAudioTest, GroupsOwnDisjointChannelRanges) {
  // Each pair is first channel and count, not first and last. The ranges follow on from each
  // other: 0 + 2 = 2, then 2 + 4 = 6.
  EXPECT_EQ(audio.GroupChannels("Music"), std::make_pair(0, 2));
  EXPECT_EQ(audio.GroupChannels("Sound"), std::make_pair(2, 4));
  EXPECT_EQ(audio.GroupChannels("UISound"), std::make_pair(6, 2));
  EXPECT_EQ(audio.GroupNames(), (std::vector<std::string>{"Music", "Sound", "UISound"}));

  // Every sound lands on a channel of its own group.
  for (const char* group : {"Music", "Sound", "UISound"}) {
    const auto [first, count] = audio.GroupChannels(group);
    for (int i = 0; i < count; ++i) {
      std::optional<SoundInfo> info = audio.GetSound(PlayLong(group));
      ASSERT_TRUE(info);
      EXPECT_EQ(info->group, group);
      EXPECT_GE(info->channel, first);
      EXPECT_LT(info->channel, first + count);
    }
  }
}

TEST_F(NullAudioTest, BadGroupsAreRefusedWithAWarning) {
  struct Case {
    const char* name;
    int channels;
  };
  // An empty name, a name already taken, no channels, 65 channels and a negative count. Capture
  // restarts for each case, so the single expected line belongs to that case alone.
  for (const Case& c :
       {Case{"", 2}, Case{"Sound", 2}, Case{"Zero", 0}, Case{"Huge", 65}, Case{"Negative", -3}}) {
    Log::StartCapture();
    EXPECT_FALSE(audio.AddGroup(c.name, c.channels)) << c.name;
    EXPECT_EQ(Log::StopCapture().size(), 1u) << c.name;
  }
  EXPECT_EQ(audio.GroupNames().size(), 3u);

  Log::StartCapture();
  EXPECT_EQ(PlayLong("Nope"), kNoSound);
  EXPECT_TRUE(audio.IsGroupMuted("Nope"));
  EXPECT_EQ(audio.GetGroupVolume("Nope"), 0.0f);
  audio.SetGroupVolume("Nope", 0.5f);
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "Audio group 'Nope' does not exist."));
  Log::StopCapture();
}

TEST_F(NullAudioTest, SerialIdsArePositiveDistinctAndIncreasingAcrossGroups) {
  SoundSerial last = kNoSound;
  for (int round = 0; round < 5; ++round) {
    for (const char* group : {"Sound", "Music", "UISound"}) {
      // Five rounds put five sounds into each group, more than its 4 or 2 channels hold, so older
      // sounds are pushed out on the way. Serials have to keep rising through that as well.
      const SoundSerial serial = PlayLong(group);
      EXPECT_GT(serial, last);
      last = serial;
    }
  }
  // Ids keep rising after sounds end; they are never handed out twice.
  audio.StopAll("Sound", 0.0f);
  EXPECT_GT(PlayLong("Sound"), last);
}

TEST_F(NullAudioTest, MuteAndVolumeActOnlyOnTheirGroup) {
  SoundParams half;
  // Gain multiplies the sound's own volume by the group volume, and mute forces it to 0. Starting
  // at half volume shows that unmuting brings back 0.5, not 1.
  half.volumeInGroup = 0.5f;
  const SoundSerial sound = audio.Play("Sound", longClip, half);
  const SoundSerial music = PlayLong("Music");
  ASSERT_NE(sound, kNoSound);

  audio.SetGroupMuted("Sound", true);
  EXPECT_TRUE(audio.IsGroupMuted("Sound"));
  EXPECT_FALSE(audio.IsGroupMuted("Music"));
  EXPECT_EQ(Gain(sound), 0.0f);
  EXPECT_EQ(Gain(music), 1.0f);
  EXPECT_TRUE(audio.IsPlaying(sound));  // muted sounds keep playing

  audio.SetGroupVolume("Music", 0.25f);
  EXPECT_FLOAT_EQ(Gain(music), 0.25f);
  audio.SetGroupMuted("Sound", false);
  EXPECT_FLOAT_EQ(Gain(sound), 0.5f);
  // A new sound in a muted group starts silent.
  audio.SetGroupMuted("UISound", true);
  EXPECT_EQ(Gain(PlayLong("UISound")), 0.0f);

  struct Case {
    float asked;
    float kept;
  };
  // Volumes are clamped to 0..1, and NaN becomes 0. For 0.3 the half-volume sound ends up at 0.5 x
  // 0.3 = 0.15.
  for (const Case& c : {Case{1.5f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.3f, 0.3f},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
    audio.SetGroupVolume("Sound", c.asked);
    EXPECT_FLOAT_EQ(audio.GetGroupVolume("Sound"), c.kept) << c.asked;
    EXPECT_FLOAT_EQ(Gain(sound), 0.5f * c.kept) << c.asked;
  }
}

TEST_F(NullAudioTest, MasterVolumeZeroSilencesEverythingAndOneRestoresIt) {
  audio.SetGroupVolume("Music", 0.8f);
  SoundParams quiet;
  quiet.volumeInGroup = 0.5f;
  const SoundSerial music = PlayLong("Music");
  const SoundSerial sound = audio.Play("Sound", longClip, quiet);

  audio.SetMasterVolume(0.0f);
  EXPECT_EQ(audio.GetMasterVolume(), 0.0f);
  EXPECT_EQ(Gain(music), 0.0f);
  EXPECT_EQ(Gain(sound), 0.0f);
  // A sound started while the master volume is 0 is still accepted. It begins at 0 and rises to
  // its own 1.0 once the master volume returns.
  const SoundSerial during = PlayLong("UISound");
  EXPECT_EQ(Gain(during), 0.0f);
  audio.Update(0.5f);
  EXPECT_TRUE(audio.IsPlaying(music));

  audio.SetMasterVolume(1.0f);
  EXPECT_FLOAT_EQ(Gain(music), 0.8f);
  EXPECT_FLOAT_EQ(Gain(sound), 0.5f);
  EXPECT_FLOAT_EQ(Gain(during), 1.0f);
}

TEST_F(NullAudioTest, FadeInRisesLinearlyToFullAndHolds) {
  SoundParams params;
  params.fadeInSeconds = 1.0f;
  const SoundSerial serial = audio.Play("Music", longClip, params);
  EXPECT_EQ(Gain(serial), 0.0f);
  // Each update adds a quarter of the one-second fade. The fifth goes past its end, where the gain
  // must hold at 1.0 and not climb to 1.25.
  for (float expected : {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}) {
    audio.Update(0.25f);
    EXPECT_NEAR(Gain(serial), expected, 1e-5f);
  }
  // The group volume scales the fade, it does not restart it.
  audio.SetGroupVolume("Music", 0.5f);
  EXPECT_NEAR(Gain(serial), 0.5f, 1e-5f);
}

TEST_F(NullAudioTest, FadeOutFallsToSilenceThenTheSoundEnds) {
  const SoundSerial serial = PlayLong("Music");
  EXPECT_TRUE(audio.Stop(serial, 1.0f));
  EXPECT_TRUE(audio.IsPlaying(serial));
  EXPECT_TRUE(audio.GetSound(serial)->stopping);
  audio.Update(0.5f);
  EXPECT_NEAR(Gain(serial), 0.5f, 1e-5f);
  audio.Update(0.5f);
  EXPECT_FALSE(audio.IsPlaying(serial));
  EXPECT_FALSE(audio.Stop(serial, 1.0f));

  // Stopping half-way through a fade-in fades out from where it got to.
  SoundParams params;
  params.fadeInSeconds = 1.0f;
  const SoundSerial rising = audio.Play("Music", longClip, params);
  audio.Update(0.4f);
  audio.Stop(rising, 1.0f);
  audio.Update(0.5f);
  // The fade-in had reached 0.4 when Stop came, and half of the fade-out has passed: 0.4 x (1 -
  // 0.5) = 0.2. Fading out from 1.0 would have made the sound jump up to 0.5.
  EXPECT_NEAR(Gain(rising), 0.2f, 1e-5f);
  audio.Update(0.5f);
  EXPECT_FALSE(audio.IsPlaying(rising));
}

TEST_F(NullAudioTest, NextTrackFadesInWhileThePreviousFadesOut) {
  SoundParams music;
  music.priority = 64;
  music.loop = true;
  music.fadeInSeconds = 1.0f;
  const SoundSerial first = audio.Play("Music", longClip, music);
  audio.Update(1.0f);
  audio.Stop(first, 1.0f);
  // Music has two channels, so the new track takes the free one. With a single channel, the fading
  // track would be pushed out and cut off.
  const SoundSerial second = audio.Play("Music", longClip, music);
  ASSERT_NE(second, kNoSound);
  audio.Update(0.5f);
  EXPECT_NEAR(Gain(first), 0.5f, 1e-5f);
  EXPECT_NEAR(Gain(second), 0.5f, 1e-5f);
  audio.Update(0.5f);
  EXPECT_FALSE(audio.IsPlaying(first));
  EXPECT_NEAR(Gain(second), 1.0f, 1e-5f);
  EXPECT_EQ(audio.SoundsIn("Music"), std::vector<SoundSerial>{second});
}

TEST_F(NullAudioTest, OneShotEndsAfterItsLengthAndALoopKeepsPlaying) {
  EXPECT_NEAR(audio.ClipSeconds(shortClip), 0.1, 1e-6);
  SoundParams once;
  SoundParams loop;
  loop.loop = true;
  const SoundSerial a = audio.Play("Sound", shortClip, once);
  const SoundSerial b = audio.Play("Sound", shortClip, loop);
  // 0.05 lies within the 0.1-second clip, and the next 0.06 makes 0.11, past its end. Neither step
  // lands on the boundary, where rounding could decide the result.
  audio.Update(0.05f);
  EXPECT_TRUE(audio.IsPlaying(a));
  audio.Update(0.06f);
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_FALSE(audio.GetSound(a));
  for (int frame = 0; frame < 60; ++frame) audio.Update(1.0f / 60.0f);
  EXPECT_TRUE(audio.IsPlaying(b));
  EXPECT_TRUE(audio.GetSound(b)->loop);
}

TEST_F(NullAudioTest, PausedSoundsNeitherAdvanceNorEnd) {
  SoundParams params;
  params.fadeInSeconds = 1.0f;
  const SoundSerial fading = audio.Play("Sound", longClip, params);
  audio.Update(0.5f);
  const SoundSerial once = audio.Play("Sound", shortClip, SoundParams{});
  ASSERT_TRUE(audio.Pause(fading));
  ASSERT_TRUE(audio.Pause(once));
  // Two seconds would finish both the fade and the short clip if pausing did not hold them. A
  // paused sound still counts as playing.
  audio.Update(2.0f);
  EXPECT_NEAR(Gain(fading), 0.5f, 1e-5f);
  EXPECT_TRUE(audio.IsPlaying(once));
  EXPECT_TRUE(audio.GetSound(once)->paused);
  audio.Resume(fading);
  audio.Resume(once);
  audio.Update(0.5f);
  EXPECT_NEAR(Gain(fading), 1.0f, 1e-5f);
  EXPECT_FALSE(audio.IsPlaying(once));
}

// A full group of two channels holding sounds of priority 100 (older) and 50 (newer).
TEST_F(NullAudioTest, AFullGroupGivesWayByPriority) {
  struct Case {
    const char* what;
    // A lower number is more important: 10 pushes out a sound of 100, while 200 is turned away.
    int newPriority;
    bool firstFadingOut;
    bool played;
    bool firstSurvives;   // the older priority-100 sound
    bool secondSurvives;  // the newer priority-50 sound
  };
  // A sound already fading out gives way first, whatever its priority. Otherwise the least
  // important one goes, provided the newcomer is at least as important. So 80 and even an equal
  // 100 replace the 100, while 200 gets in only when the 100 is fading.
  const Case cases[] = {
      {"more important than both", 10, false, true, false, true},
      {"equal to the least important", 100, false, true, false, true},
      {"between the two", 80, false, true, false, true},
      {"less important than both", 200, false, false, true, true},
      {"a fading sound goes first", 200, true, true, false, true},
  };
  for (const Case& c : cases) {
    // Each row needs a fresh mixer, since a successful play changes who holds the channels. The
    // clip is loaded again because handles come from the mixer that plays them.
    NullAudio mixer;
    mixer.AddGroup("Sound", 2);
    const AudioClipHandle clip = mixer.LoadClip("Long", audiotest::ToneWav(5.0));
    SoundParams p;
    p.priority = 100;
    const SoundSerial first = mixer.Play("Sound", clip, p);
    p.priority = 50;
    const SoundSerial second = mixer.Play("Sound", clip, p);
    if (c.firstFadingOut) mixer.Stop(first, 1.0f);
    p.priority = c.newPriority;
    const SoundSerial added = mixer.Play("Sound", clip, p);
    EXPECT_EQ(added != kNoSound, c.played) << c.what;
    EXPECT_EQ(mixer.IsPlaying(first), c.firstSurvives) << c.what;
    EXPECT_EQ(mixer.IsPlaying(second), c.secondSurvives) << c.what;
  }

  // Among equals the oldest gives way, and a sound fading out goes before a more important
  // one even when the newcomer matters least of all.
  NullAudio mixer;
  mixer.AddGroup("Sound", 2);
  const AudioClipHandle clip = mixer.LoadClip("Long", audiotest::ToneWav(5.0));
  SoundParams p;
  p.priority = 100;
  const SoundSerial older = mixer.Play("Sound", clip, p);
  const SoundSerial newer = mixer.Play("Sound", clip, p);
  const SoundSerial third = mixer.Play("Sound", clip, p);
  EXPECT_FALSE(mixer.IsPlaying(older));
  EXPECT_TRUE(mixer.IsPlaying(newer));
  mixer.Stop(third, 1.0f);
  p.priority = 256;
  EXPECT_NE(mixer.Play("Sound", clip, p), kNoSound);
  EXPECT_FALSE(mixer.IsPlaying(third));
  EXPECT_TRUE(mixer.IsPlaying(newer));

  // Priorities outside 0..256 are clamped, not wrapped.
  for (const auto& [asked, kept] : {std::pair{100000, 256}, std::pair{-5, 0}}) {
    p.priority = asked;
    const SoundSerial clamped = mixer.Play("Sound", clip, p);
    // The group holds one sound at 100 and one at 256. 100000 clamped to 256 ties with the latter
    // and replaces it; unclamped, it would be less important than both and be refused. Then -5
    // becomes 0 and replaces the 256 sound in turn.
    ASSERT_NE(clamped, kNoSound) << asked;
    EXPECT_EQ(mixer.GetSound(clamped)->priority, kept);
  }
}

TEST_F(NullAudioTest, StopAllEndsEveryLoadedSoundOfOneGroup) {
  const SoundSerial a = PlayLong("Sound");
  const SoundSerial b = PlayLong("Sound");
  const SoundSerial music = PlayLong("Music");
  // The return value counts the sounds told to stop. It is 1 for the music below, although that is
  // still fading when the call returns.
  EXPECT_EQ(audio.StopAll("Sound", 0.0f), 2);
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_FALSE(audio.IsPlaying(b));
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_TRUE(audio.SoundsIn("Sound").empty());
  EXPECT_EQ(audio.StopAll("Music", 0.5f), 1);
  EXPECT_TRUE(audio.IsPlaying(music));
  audio.Update(0.5f);
  EXPECT_FALSE(audio.IsPlaying(music));
}

TEST_F(NullAudioTest, ClipsThatDoNotDecodeLogAnErrorNamingThem) {
  std::vector<uint8_t> truncated = audiotest::ToneWav(0.5);
  // 30 bytes end inside the 44-byte header, so the bytes start like a WAV but hold no data chunk.
  truncated.resize(30);
  std::vector<uint8_t> fakeMp3 = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 2, 'x', 'y', 'z', 'z'};
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"Empty", {}},
      {"Garbage", std::vector<uint8_t>(512, 0x5A)},
      {"TruncatedWav", truncated},
      {"FakeMp3", fakeMp3},
      {"OggHeaderOnly", {'O', 'g'}},
  };
  for (const auto& c : cases) {
    Log::StartCapture();
    const AudioClipHandle handle = audio.LoadClip(c.name, c.bytes);
    EXPECT_TRUE(handle.IsNull()) << c.name;
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, std::string("Audio clip '") + c.name + "'"))
        << c.name;
    Log::StopCapture();
  }
  Log::StartCapture();
  EXPECT_EQ(audio.Play("Sound", AudioClipHandle{}, SoundParams{}), kNoSound);
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "not loaded"));
  Log::StopCapture();
}

TEST_F(NullAudioTest, UnloadingAClipStopsItsSoundsAndStalesItsHandle) {
  const SoundSerial playing = audio.Play("Sound", shortClip, SoundParams{});
  const SoundSerial other = PlayLong("Sound");
  // Ends the sounds of this clip at once, with no Update in between. The other sound shares the
  // group but not the clip, so it plays on.
  audio.UnloadClip(shortClip);
  EXPECT_FALSE(audio.IsPlaying(playing));
  EXPECT_TRUE(audio.IsPlaying(other));
  EXPECT_FALSE(audio.IsClipLoaded(shortClip));

  // The freed slot is reused, but the old handle does not reach the new clip.
  const AudioClipHandle reused = audio.LoadClip("Again", audiotest::ToneWav(0.2));
  // Same index, yet unequal handles: a handle identifies more than its slot. Comparing the index
  // alone would let the old handle play the new clip.
  EXPECT_EQ(reused.index, shortClip.index);
  EXPECT_NE(reused, shortClip);
  EXPECT_EQ(audio.Play("Sound", shortClip, SoundParams{}), kNoSound);
  EXPECT_NE(audio.Play("Sound", reused, SoundParams{}), kNoSound);
}

TEST_F(NullAudioTest, ABoundSoundFollowsItsEntityAndStopsWhenItIsGone) {
  // An empty optional stands for an entity that is gone. The lambda captures this variable by
  // reference, so assigning to it moves or removes the entity for the mixer.
  std::optional<glm::vec3> where = glm::vec3(4.0f, 0.0f, 0.0f);
  SoundParams params;
  params.loop = true;
  params.spatialBlend = 1.0f;
  params.follow = [&where] { return where; };
  audio.SetListener(glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  const SoundSerial serial = audio.Play("Sound", longClip, params);
  std::optional<SoundInfo> info = audio.GetSound(serial);
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->bound);
  EXPECT_NEAR(info->gain, 0.25f, 1e-5f);  // 1 / distance beyond one unit
  EXPECT_NEAR(info->pan, 1.0f, 1e-5f);

  where = glm::vec3(-2.0f, 0.0f, 0.0f);
  // Update asks follow for the position again: distance 2 gives 1 / 2 = 0.5, and the pan changes
  // sides.
  audio.Update(0.016f);
  info = audio.GetSound(serial);
  EXPECT_NEAR(info->gain, 0.5f, 1e-5f);
  EXPECT_NEAR(info->pan, -1.0f, 1e-5f);

  where.reset();
  audio.Update(0.016f);
  EXPECT_FALSE(audio.IsPlaying(serial));
  // An entity already gone never starts a sound.
  EXPECT_EQ(audio.Play("Sound", longClip, params), kNoSound);
}

TEST_F(NullAudioTest, SpatialBlendMixesBetweenFlatAndPositioned) {
  struct Case {
    float blend;
    glm::vec3 position;
    float gain;
    float pan;
  };
  // Gain blends 1.0 with 1 / distance, and the blend also scales the pan. At distance 10 and blend
  // 0.5 that is 0.5 x 1 + 0.5 x 0.1 = 0.55, with pan 0.5 x 1 = 0.5. Closer than one unit the gain
  // stays at 1, and at distance 0, which has no direction, the pan is 0.
  const Case cases[] = {
      {0.0f, {10, 0, 0}, 1.0f, 0.0f},   {1.0f, {10, 0, 0}, 0.1f, 1.0f},
      {0.5f, {10, 0, 0}, 0.55f, 0.5f},  {1.0f, {0, 0, -5}, 0.2f, 0.0f},
      {1.0f, {0.5f, 0, 0}, 1.0f, 1.0f}, {1.0f, {0, 0, 0}, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SoundParams params;
    params.spatialBlend = c.blend;
    params.position = c.position;
    const SoundSerial serial = audio.Play("Sound", longClip, params);
    std::optional<SoundInfo> info = audio.GetSound(serial);
    ASSERT_TRUE(info);
    EXPECT_NEAR(info->gain, c.gain, 1e-5f) << c.blend << " " << c.position.x;
    EXPECT_NEAR(info->pan, c.pan, 1e-5f) << c.blend << " " << c.position.x;
    audio.Stop(serial, 0.0f);
  }
}

TEST_F(NullAudioTest, RecordsWhatWouldPlayWithItsParameters) {
  audio.ClearCalls();
  SoundParams music;
  music.priority = 64;
  music.loop = true;
  music.fadeInSeconds = 1.0f;
  const SoundSerial serial = audio.Play("Music", longClip, music);
  audio.Stop(serial, 1.0f);
  audio.SetGroupMuted("Sound", true);
  audio.SetMasterVolume(0.0f);
  // A play that fails is recorded too, with ok false. It is the fifth call and the one that
  // LastPlay returns.
  audio.Play("Nope", longClip, music);

  const std::deque<AudioCall>& calls = audio.Calls();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, AudioCallKind::Play);
  EXPECT_EQ(calls[0].group, "Music");
  EXPECT_EQ(calls[0].clip, "Long");
  EXPECT_EQ(calls[0].serial, serial);
  EXPECT_EQ(calls[0].params.priority, 64);
  EXPECT_TRUE(calls[0].params.loop);
  EXPECT_EQ(calls[0].params.fadeInSeconds, 1.0f);
  EXPECT_EQ(calls[1].kind, AudioCallKind::Stop);
  EXPECT_EQ(calls[1].clip, "Long");
  // value holds the one number a call was given: the fade seconds for Stop, 1.0 for muted, the
  // level for the master volume.
  EXPECT_EQ(calls[1].value, 1.0f);
  EXPECT_EQ(calls[2].kind, AudioCallKind::SetGroupMuted);
  EXPECT_EQ(calls[2].value, 1.0f);
  EXPECT_EQ(calls[3].kind, AudioCallKind::SetMasterVolume);
  EXPECT_EQ(calls[3].value, 0.0f);
  ASSERT_NE(audio.LastPlay(), nullptr);
  EXPECT_EQ(audio.LastPlay()->group, "Nope");
  EXPECT_FALSE(audio.LastPlay()->ok);
  EXPECT_EQ(audio.CallsOf(AudioCallKind::Play).size(), 2u);
  EXPECT_FALSE(audio.IsAudible());
}

TEST_F(NullAudioTest, KeepsOnlyTheRecentCallsSoALongRunStaysFlat) {
  audio.ClearCalls();
  const size_t total = NullAudio::kCallHistory * 3 + 7;
  for (size_t i = 0; i < total; ++i) audio.SetMasterVolume(static_cast<float>(i));
  const std::deque<AudioCall>& calls = audio.Calls();
  ASSERT_EQ(calls.size(), NullAudio::kCallHistory);
  // The values run from 0 to total - 1 and the last kCallHistory of them stay, so the oldest kept
  // is 2 x kCallHistory + 7. It is recorded as passed in, not as a clamped volume.
  EXPECT_EQ(calls.front().value, static_cast<float>(total - NullAudio::kCallHistory));
  EXPECT_EQ(calls.back().value, static_cast<float>(total - 1));
  const SoundSerial serial = audio.Play("Sound", shortClip, SoundParams{});
  ASSERT_NE(audio.LastPlay(), nullptr);
  EXPECT_EQ(audio.LastPlay()->serial, serial);
  EXPECT_EQ(audio.Calls().size(), NullAudio::kCallHistory);
}

TEST_F(NullAudioTest, TimeThatRunsBackwardsOrIsNotANumberMovesNothing) {
  SoundParams params;
  params.fadeInSeconds = 1.0f;
  const SoundSerial serial = audio.Play("Sound", longClip, params);
  audio.Update(0.5f);
  // A negative step must not run the fade back towards 0, and NaN must not get into the stored
  // time, where it would spoil every later sum.
  for (float dt :
       {-10.0f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()})
    audio.Update(dt);
  EXPECT_NEAR(Gain(serial), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace platform
