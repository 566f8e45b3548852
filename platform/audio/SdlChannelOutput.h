#pragma once
// The ChannelOutput over SDL_mixer. Owns the audio device for its whole life: Open() brings
// up SDL's audio subsystem and Mix_OpenAudio, the destructor frees every chunk and closes
// both. Only one may exist at a time, because SDL_mixer's channels are process-wide.
#include "platform/audio/ChannelOutput.h"

#include <memory>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace platform {

class SdlChannelOutput final : public ChannelOutput {
 public:
  // Opens the device (stereo, 44.1 kHz). On failure returns null with `error` set, leaving
  // SDL as it found it.
  static std::unique_ptr<SdlChannelOutput> Open(std::string& error);
  ~SdlChannelOutput() override;
  SdlChannelOutput(const SdlChannelOutput&) = delete;
  SdlChannelOutput& operator=(const SdlChannelOutput&) = delete;

  bool Audible() const override { return true; }
  void SetChannelCount(int count) override;
  void TagChannels(int first, int last, int tag) override;
  std::optional<double> LoadClip(uint32_t slot, std::span<const uint8_t> bytes,
                                 std::string& error) override;
  void UnloadClip(uint32_t slot) override;
  bool Start(int channel, uint32_t slot, bool loop, float gain, float pan) override;
  void Halt(int channel) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void SetGainPan(int channel, float gain, float pan) override;
  bool Finished(int channel) const override;
  void Advance(double) override {}

 private:
  SdlChannelOutput(int frequency, int channels, uint16_t format);
  struct Channel {
    bool started = false;
    int volume = -1;  // last Mix_Volume value, -1 = not yet set
    int left = 255;
    int right = 255;
  };
  Channel* At(int channel);

  int frequency_;
  int outputChannels_;
  uint16_t format_;
  std::unordered_map<uint32_t, Mix_Chunk*> chunks_;
  std::vector<Channel> channels_;
};

}  // namespace platform
