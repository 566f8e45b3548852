#pragma once
// Clips built in memory for the audio tests: a mono 16-bit WAV of a sine tone of any length,
// and the shipped asset files read as bytes.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace audiotest {

inline void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline std::vector<uint8_t> ToneWav(double seconds, double hz = 440.0, double level = 0.5,
                                    int rate = 22050) {
  const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * rate));
  std::vector<uint8_t> wav;
  wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
  Put(wav, 36 + frames * 2, 4);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(wav, 16, 4);
  Put(wav, 1, 2);  // PCM
  Put(wav, 1, 2);  // mono
  Put(wav, static_cast<uint32_t>(rate), 4);
  Put(wav, static_cast<uint32_t>(rate) * 2, 4);
  Put(wav, 2, 2);
  Put(wav, 16, 2);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  Put(wav, frames * 2, 4);
  for (uint32_t i = 0; i < frames; ++i) {
    const double s = level * std::sin(2.0 * 3.14159265358979 * hz * i / rate);
    Put(wav, static_cast<uint32_t>(static_cast<int16_t>(std::lround(s * 32767))) & 0xFFFF, 2);
  }
  return wav;
}

inline std::vector<uint8_t> ReadAsset(const std::string& relative) {
  std::ifstream in(std::string(GOBBLE_SOURCE_DIR) + "/assets/GameMain/" + relative,
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace audiotest
