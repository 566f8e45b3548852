// The real mixer started the way the game starts it, on SDL's dummy driver: what reaches
// SDL_mixer's channels and what comes out of the final mix, and the muted fallback when no
// device opens. The tests ask for the dummy driver themselves, so a machine with a sound card
// measures the same mix without playing test tones through its speakers.
#include "platform/audio/SdlMixerAudio.h"

#include "platform/audio/AudioTestClips.h"
#include "platform/engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace platform {
namespace {

// The loudest sample SDL_mixer produced since the last reset, read from its post-mix hook.
std::atomic<int> g_peak{0};

// SDL_mixer calls this from the audio callback on SDL's own thread, which is why the result goes
// through an atomic. The buffer is read as signed 16-bit samples, so the figures mean something
// only while the device is opened in that format.
void MeasurePeak(void*, Uint8* stream, int length) {
  const Sint16* samples = reinterpret_cast<const Sint16*>(stream);
  int peak = g_peak.load();
  // The length is in bytes and a sample takes two, hence the halving. Widening to int first lets
  // the lowest sample, -32768, become 32768, which 16 bits could not hold.
  for (int i = 0; i < length / 2; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  g_peak.store(peak);
}

void Wait(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Peak of what the device is fed over the next stretch of time.
int PeakOver(int milliseconds) {
  // Clearing the peak first drops whatever was mixed before the call, so the result covers just
  // the coming stretch. The dummy driver consumes audio in real time, so the test really has to
  // sleep.
  g_peak.store(0);
  Wait(milliseconds);
  return g_peak.load();
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // The name is kept as a pointer, so it must outlive the object; the string literals used here
  // do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv runs, since changing the environment may invalidate
    // the pointer getenv returned. When the variable was not set, old_ stays empty, which the
    // destructor takes as the sign to remove it.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_.empty())
      unsetenv(name_);
    else
      setenv(name_, old_.c_str(), 1);
  }

 private:
  const char* name_;
  std::string old_;
};

class SdlMixerAudioTest : public ::testing::Test {
 protected:
  // Declared before the mixer on purpose: members are built in order, so the variable is already
  // set when the mixer's constructor opens the device, and it is put back after the mixer is
  // destroyed.
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  void SetUp() override {
    ASSERT_TRUE(audio.IsAudible()) << "the dummy audio driver should open";
    ASSERT_TRUE(audio.AddGroup("Music", 2));
    ASSERT_TRUE(audio.AddGroup("Sound", 3));
    // A single channel, so that a second sound in this group has to compete for it.
    ASSERT_TRUE(audio.AddGroup("UISound", 1));
    tone = audio.LoadClip("Tone", audiotest::ToneWav(5.0));
    blip = audio.LoadClip("Blip", audiotest::ToneWav(0.1));
    ASSERT_FALSE(tone.IsNull());
    ASSERT_FALSE(blip.IsNull());
    // Installed last, once the mixer has opened the device whose output is to be measured.
    Mix_SetPostMix(MeasurePeak, nullptr);
  }
  // Runs before the fixture's members are destroyed, so the hook is gone by the time the mixer
  // shuts down.
  void TearDown() override { Mix_SetPostMix(nullptr, nullptr); }

  // Gives -1 for a sound the mixer no longer knows. SDL_mixer reads -1 as "all channels", so a
  // test that looks at a channel after its sound ended must fetch the number beforehand.
  int Channel(SoundSerial serial) const {
    std::optional<SoundInfo> info = audio.GetSound(serial);
    return info ? info->channel : -1;
  }
  // A volume of -1 asks SDL_mixer for the current volume without changing it.
  static int DeviceVolume(int channel) { return Mix_Volume(channel, -1); }

  SdlMixerAudio audio;
  AudioClipHandle tone;
  AudioClipHandle blip;
};

TEST_F(SdlMixerAudioTest, GroupMuteSilencesOnlyThatGroupsChannels) {
  SoundParams loop;
  loop.loop = true;
  const SoundSerial sound = audio.Play("Sound", tone, loop);
  const SoundSerial music = audio.Play("Music", tone, loop);
  // The group owns the half-open range from first to first + count, here three channels, and the
  // sound must have landed inside it.
  const auto [first, count] = audio.GroupChannels("Sound");
  ASSERT_GE(Channel(sound), first);
  ASSERT_LT(Channel(sound), first + count);
  EXPECT_EQ(DeviceVolume(Channel(sound)), MIX_MAX_VOLUME);

  audio.SetGroupMuted("Sound", true);
  EXPECT_EQ(DeviceVolume(Channel(sound)), 0);
  EXPECT_EQ(DeviceVolume(Channel(music)), MIX_MAX_VOLUME);
  EXPECT_GT(PeakOver(150), 1000) << "music still plays";

  audio.SetGroupMuted("Music", true);
  EXPECT_EQ(PeakOver(150), 0) << "both groups muted: the mix is silent";
  // Muting only turns the volume down: the channel keeps running, so the sound carries on from its
  // current place when the group is unmuted.
  EXPECT_EQ(Mix_Playing(Channel(sound)), 1);

  audio.SetGroupMuted("Sound", false);
  // Group volume 0.5 with the sound and master at full gives 128 * 0.5 = 64 on the device.
  audio.SetGroupVolume("Sound", 0.5f);
  EXPECT_EQ(DeviceVolume(Channel(sound)), MIX_MAX_VOLUME / 2);
  EXPECT_GT(PeakOver(150), 1000);
}

TEST_F(SdlMixerAudioTest, MasterVolumeZeroSilencesTheDeviceAndOneRestoresIt) {
  SoundParams loop;
  loop.loop = true;
  // Starting at half volume shows that the master multiplies a sound's own volume: 0.5 * 0 gives
  // 0, and 0.5 * 1 gives 64 again, not 128.
  loop.volumeInGroup = 0.5f;
  const SoundSerial a = audio.Play("Music", tone, loop);
  const SoundSerial b = audio.Play("Sound", tone, loop);
  ASSERT_GT(PeakOver(150), 1000);

  audio.SetMasterVolume(0.0f);
  EXPECT_EQ(DeviceVolume(Channel(a)), 0);
  EXPECT_EQ(DeviceVolume(Channel(b)), 0);
  EXPECT_EQ(PeakOver(150), 0);

  audio.SetMasterVolume(1.0f);
  EXPECT_EQ(DeviceVolume(Channel(a)), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(DeviceVolume(Channel(b)), MIX_MAX_VOLUME / 2);
  EXPECT_GT(PeakOver(150), 1000);
}

TEST_F(SdlMixerAudioTest, FadesDriveTheChannelVolumeToTheirTargets) {
  SoundParams params;
  params.loop = true;
  // Fades advance by the seconds passed to Update, not by the device's clock, so these steps give
  // exact volumes without sleeping.
  params.fadeInSeconds = 1.0f;
  const SoundSerial serial = audio.Play("Music", tone, params);
  // Kept in a local because the serial no longer leads to a channel once the sound has stopped,
  // and the last check still needs it.
  const int channel = Channel(serial);
  EXPECT_EQ(DeviceVolume(channel), 0);
  audio.Update(0.5f);
  EXPECT_EQ(DeviceVolume(channel), MIX_MAX_VOLUME / 2);
  audio.Update(0.5f);
  EXPECT_EQ(DeviceVolume(channel), MIX_MAX_VOLUME);

  // Stop with a fade only begins the ending. After 0.75 of 1 second a quarter is left, 128 / 4 =
  // 32, and the channel still plays; the remaining 0.25 second brings it to zero and halts it.
  audio.Stop(serial, 1.0f);
  audio.Update(0.75f);
  EXPECT_EQ(DeviceVolume(channel), MIX_MAX_VOLUME / 4);
  EXPECT_EQ(Mix_Playing(channel), 1);
  audio.Update(0.25f);
  EXPECT_FALSE(audio.IsPlaying(serial));
  EXPECT_EQ(Mix_Playing(channel), 0);
}

TEST_F(SdlMixerAudioTest, AOneShotEndsOnTheDeviceAndALoopGoesOn) {
  SoundParams loop;
  loop.loop = true;
  const SoundSerial once = audio.Play("Sound", blip, SoundParams{});
  const SoundSerial looping = audio.Play("Sound", blip, loop);
  EXPECT_NEAR(audio.ClipSeconds(blip), 0.1, 1e-3);
  // The device plays in real time; give the 0.1 s clip plenty of it.
  Wait(500);
  // The mixer is told of the same half second that passed on the device, five times the clip's
  // length, so the one-shot is over by either clock.
  audio.Update(0.5f);
  EXPECT_FALSE(audio.IsPlaying(once));
  EXPECT_TRUE(audio.IsPlaying(looping));
  EXPECT_EQ(Mix_Playing(Channel(looping)), 1);
}

TEST_F(SdlMixerAudioTest, AMoreImportantSoundTakesTheLastChannel) {
  SoundParams low;
  // A lower number is more important: 10 takes the channel from 200.
  low.priority = 200;
  low.loop = true;
  const SoundSerial first = audio.Play("UISound", tone, low);
  const int channel = Channel(first);
  SoundParams high;
  high.priority = 10;
  high.volumeInGroup = 0.25f;
  const SoundSerial second = audio.Play("UISound", tone, high);
  ASSERT_NE(second, kNoSound);
  EXPECT_GT(second, first);
  EXPECT_FALSE(audio.IsPlaying(first));
  EXPECT_EQ(Channel(second), channel);
  // The reused channel must carry the newcomer's volume, 128 * 0.25 = 32, and not the full volume
  // of the sound it replaced.
  EXPECT_EQ(DeviceVolume(channel), MIX_MAX_VOLUME / 4);
  EXPECT_EQ(Mix_Playing(channel), 1);
  // The other direction: 200 cannot displace the 10 now holding the only channel, so Play starts
  // nothing and returns kNoSound.
  EXPECT_EQ(audio.Play("UISound", tone, low), kNoSound);
}

TEST_F(SdlMixerAudioTest, TheDecoderRejectsBadClipsAndReadsTheShippedOnes) {
  for (const char* name : {"Empty", "Garbage"}) {
    const std::vector<uint8_t> bytes =
        std::string(name) == "Empty" ? std::vector<uint8_t>{} : std::vector<uint8_t>(700, 0x13);
    // Capturing anew for each clip ties the error to that clip; an earlier clip's message cannot
    // satisfy the check.
    Log::StartCapture();
    EXPECT_TRUE(audio.LoadClip(name, bytes).IsNull()) << name;
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, std::string("Audio clip '") + name + "'"));
    Log::StopCapture();
  }

  const AudioClipHandle music =
      audio.LoadClip("Music_Main", audiotest::ReadAsset("Resources_Release/Music/Music_Main.mp3"));
  ASSERT_FALSE(music.IsNull());
  EXPECT_GE(audio.ClipSeconds(music), 8.0);
  EXPECT_LE(audio.ClipSeconds(music), 16.0);
  for (const char* sound :
       {"Sounds/Sound_Bite1.wav", "Sounds/Sound_Bite2.wav", "Sounds/Sound_Bite3.wav",
        "Sounds/Sound_Bite4.wav", "Sounds/Sound_Success.wav", "Sounds/Sound_Failure.wav",
        "Sounds/Sound_Tick.wav", "UI/UISounds/UISound_Click.wav"}) {
    const AudioClipHandle clip =
        audio.LoadClip(sound, audiotest::ReadAsset(std::string("Resources_Release/") + sound));
    ASSERT_FALSE(clip.IsNull()) << sound;
    EXPECT_GT(audio.ClipSeconds(clip), 0.03) << sound;
    EXPECT_LT(audio.ClipSeconds(clip), 2.0) << sound;
  }
  // Music plays through its group like any sound and is heard.
  SoundParams params;
  params.loop = true;
  const SoundSerial serial = audio.Play("Music", music, params);
  ASSERT_NE(serial, kNoSound);
  EXPECT_GT(PeakOver(200), 1000);
}

TEST(SdlMixerAudioNoDevice, AnUnknownDriverGivesOneWarningAndAMutedMixerThatWorks) {
  ScopedEnv driver("SDL_AUDIODRIVER", "gobble-no-such-driver");
  // Capture starts before the mixer is constructed, because the failed device opening is reported
  // from the constructor.
  Log::StartCapture();
  SdlMixerAudio audio;
  const std::vector<LogLine> lines = Log::StopCapture();
  int warnings = 0;
  for (const LogLine& line : lines) warnings += line.level == LogLevel::Warning ? 1 : 0;
  EXPECT_EQ(warnings, 1);
  EXPECT_FALSE(audio.IsAudible());

  ASSERT_TRUE(audio.AddGroup("Sound", 2));
  const AudioClipHandle clip = audio.LoadClip("Blip", audiotest::ToneWav(0.1));
  ASSERT_FALSE(clip.IsNull());
  SoundParams params;
  params.fadeInSeconds = 1.0f;
  const SoundSerial a = audio.Play("Sound", clip, params);
  const SoundSerial b = audio.Play("Sound", clip, SoundParams{});
  EXPECT_GT(a, kNoSound);
  EXPECT_GT(b, a);
  // With no device to play anything, Update alone moves the sounds on. After 0.05 of a 1 second
  // fade the gain is 0.05; the next 0.06 brings the total to 0.11 seconds, past the 0.1 second
  // clip.
  audio.Update(0.05f);
  EXPECT_NEAR(audio.GetSound(a)->gain, 0.05f, 1e-5f);
  audio.Update(0.06f);
  EXPECT_FALSE(audio.IsPlaying(a));  // a one-shot still ends after its length

  Log::StartCapture();
  EXPECT_TRUE(audio.LoadClip("Garbage", std::vector<uint8_t>(64, 0x7F)).IsNull());
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "Audio clip 'Garbage'"));
  Log::StopCapture();
}

TEST(SdlMixerAudioDevice, ASecondMixerRunsMutedAndLeavesTheFirstOneAlone) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  SdlMixerAudio first;
  ASSERT_TRUE(first.IsAudible());
  ASSERT_TRUE(first.AddGroup("Sound", 1));
  const AudioClipHandle clip = first.LoadClip("Tone", audiotest::ToneWav(5.0));
  SoundParams loop;
  loop.loop = true;
  const SoundSerial serial = first.Play("Sound", clip, loop);
  {
    // The inner scope ends the second mixer while the first still plays. Its destructor must not
    // close the device it never owned, or the checks after the scope would find the channel
    // stopped.
    Log::StartCapture();
    SdlMixerAudio second;
    EXPECT_FALSE(second.IsAudible());
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "already owns the audio device"));
    Log::StopCapture();
  }
  EXPECT_TRUE(first.IsPlaying(serial));
  EXPECT_EQ(Mix_Playing(first.GetSound(serial)->channel), 1);
}

}  // namespace
}  // namespace platform
