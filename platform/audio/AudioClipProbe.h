#pragma once
// Tells what kind of clip a block of bytes holds and, where the format makes it cheap, how
// long it plays. Used where no device is open to decode with: a silent mixer still has to
// reject garbage the way a real one would and end one-shot sounds on time.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

enum class AudioClipFormat : uint8_t { Unknown, Wav, Mp3, Ogg };

struct AudioClipProbeResult {
  AudioClipFormat format = AudioClipFormat::Unknown;
  // Length in seconds; negative when unknown (compressed streams are not walked).
  double seconds = -1.0;
  std::string error;  // why the bytes were rejected, when format is Unknown
};

class AudioClipProbe {
 public:
  // A WAV is fully parsed (so a broken one is rejected); MP3 needs a valid first frame
  // header after an optional ID3v2 tag; OGG needs its capture pattern.
  static AudioClipProbeResult Probe(std::span<const uint8_t> bytes);
};

}  // namespace platform
