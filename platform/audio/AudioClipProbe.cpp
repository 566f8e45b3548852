#include "platform/audio/AudioClipProbe.h"

#include <SDL.h>

#include <cstring>
#include <limits>

namespace platform {
namespace {

bool StartsWith(std::span<const uint8_t> bytes, const char* magic) {
  const size_t n = std::strlen(magic);
  return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

AudioClipProbeResult ProbeWav(std::span<const uint8_t> bytes) {
  AudioClipProbeResult result;
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    result.error = "clip too large";
    return result;
  }
  // SDL's own WAV reader validates every chunk; it needs no initialised subsystem.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) == nullptr) {
    result.error = SDL_GetError();
    return result;
  }
  const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  SDL_FreeWAV(buffer);
  if (frameBytes <= 0 || spec.freq <= 0) {
    result.error = "WAV without a sample format";
    return result;
  }
  result.format = AudioClipFormat::Wav;
  result.seconds = static_cast<double>(length) / frameBytes / spec.freq;
  return result;
}

// An MPEG audio frame header: 11 sync bits, a version that exists, layer III, a bitrate index
// that is neither free nor bad, and a sample-rate index that is not reserved.
bool IsMp3FrameHeader(std::span<const uint8_t> bytes, size_t at) {
  if (at + 4 > bytes.size()) return false;
  const uint8_t b1 = bytes[at + 1];
  const uint8_t b2 = bytes[at + 2];
  if (bytes[at] != 0xFF || (b1 & 0xE0) != 0xE0) return false;
  const int version = (b1 >> 3) & 0x3;
  const int layer = (b1 >> 1) & 0x3;
  const int bitrate = (b2 >> 4) & 0xF;
  const int rate = (b2 >> 2) & 0x3;
  return version != 1 && layer == 1 && bitrate != 0 && bitrate != 15 && rate != 3;
}

AudioClipProbeResult ProbeMp3(std::span<const uint8_t> bytes) {
  AudioClipProbeResult result;
  size_t at = 0;
  if (StartsWith(bytes, "ID3")) {
    if (bytes.size() < 10) {
      result.error = "truncated ID3 tag";
      return result;
    }
    // The tag size is "syncsafe": four bytes of seven bits each.
    size_t size = 0;
    for (int i = 6; i < 10; ++i) size = (size << 7) | (bytes[static_cast<size_t>(i)] & 0x7F);
    at = 10 + size + ((bytes[5] & 0x10) != 0 ? 10 : 0);
  }
  if (!IsMp3FrameHeader(bytes, at)) {
    result.error = "no MPEG audio frame";
    return result;
  }
  result.format = AudioClipFormat::Mp3;
  return result;
}

}  // namespace

AudioClipProbeResult AudioClipProbe::Probe(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return {AudioClipFormat::Unknown, -1.0, "no data"};
  if (StartsWith(bytes, "RIFF")) return ProbeWav(bytes);
  if (StartsWith(bytes, "OggS")) return {AudioClipFormat::Ogg, -1.0, {}};
  if (StartsWith(bytes, "ID3") || IsMp3FrameHeader(bytes, 0)) return ProbeMp3(bytes);
  return {AudioClipFormat::Unknown, -1.0, "Unrecognized audio format"};
}

}  // namespace platform
