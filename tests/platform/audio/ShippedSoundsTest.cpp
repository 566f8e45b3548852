// The generated sound assets are where the asset rules put them, in the format the game
// ships (mono 22.05 kHz 16-bit WAV, MP3 music), small, and each bite sounds different.
#include "platform/audio/AudioClipProbe.h"

#include "platform/audio/AudioTestClips.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace platform {
namespace {

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
  return v;
}

TEST(ShippedSounds, WavsAreMono22kPcmAndShort) {
  const struct {
    const char* path;
    double maxSeconds;
  } sounds[] = {
      {"Sounds/Sound_Bite1.wav", 0.5},   {"Sounds/Sound_Bite2.wav", 0.5},
      {"Sounds/Sound_Bite3.wav", 0.5},   {"Sounds/Sound_Bite4.wav", 0.5},
      {"Sounds/Sound_Success.wav", 2.0}, {"Sounds/Sound_Failure.wav", 2.5},
      {"Sounds/Sound_Tick.wav", 0.2},    {"UI/UISounds/UISound_Click.wav", 0.2},
  };
  std::set<std::vector<uint8_t>> bites;
  for (const auto& s : sounds) {
    const std::vector<uint8_t> bytes =
        audiotest::ReadAsset(std::string("Resources_Release/") + s.path);
    ASSERT_GT(bytes.size(), 44u) << s.path;
    // The canonical 44-byte header the synthesiser writes.
    EXPECT_EQ(Le(bytes, 20, 2), 1u) << s.path;      // PCM
    EXPECT_EQ(Le(bytes, 22, 2), 1u) << s.path;      // mono
    EXPECT_EQ(Le(bytes, 24, 4), 22050u) << s.path;  // sample rate
    EXPECT_EQ(Le(bytes, 34, 2), 16u) << s.path;     // bits
    const AudioClipProbeResult probe = AudioClipProbe::Probe(bytes);
    EXPECT_EQ(probe.format, AudioClipFormat::Wav) << s.path << " " << probe.error;
    EXPECT_GT(probe.seconds, 0.03) << s.path;
    EXPECT_LE(probe.seconds, s.maxSeconds) << s.path;
    if (std::string(s.path).find("Bite") != std::string::npos)
      bites.insert(std::vector<uint8_t>(bytes.begin() + 44, bytes.end()));
  }
  EXPECT_EQ(bites.size(), 4u) << "every bite is its own sound";
}

TEST(ShippedSounds, MusicIsASmallMp3) {
  const std::vector<uint8_t> bytes = audiotest::ReadAsset("Resources_Release/Music/Music_Main.mp3");
  EXPECT_EQ(AudioClipProbe::Probe(bytes).format, AudioClipFormat::Mp3);
  // 8 to 16 seconds at about 96 kbit/s.
  EXPECT_GT(bytes.size(), 90'000u);
  EXPECT_LT(bytes.size(), 220'000u);
}

}  // namespace
}  // namespace platform
