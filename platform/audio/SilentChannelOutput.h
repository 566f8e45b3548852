#pragma once
// A ChannelOutput without a device: clips are checked (not decoded) by AudioClipProbe and
// channels only keep time, so a one-shot sound of known length ends when it would have ended
// on a real device. Serves the null mixer and a real mixer whose device failed to open.
#include "platform/audio/ChannelOutput.h"

#include <unordered_map>
#include <vector>

namespace platform {

class SilentChannelOutput final : public ChannelOutput {
 public:
  bool Audible() const override { return false; }
  void SetChannelCount(int count) override;
  void TagChannels(int, int, int) override {}
  std::optional<double> LoadClip(uint32_t slot, std::span<const uint8_t> bytes,
                                 std::string& error) override;
  void UnloadClip(uint32_t slot) override { clipSeconds_.erase(slot); }
  bool Start(int channel, uint32_t slot, bool loop, float gain, float pan) override;
  void Halt(int channel) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void SetGainPan(int, float, float) override {}
  bool Finished(int channel) const override;
  void Advance(double seconds) override;

 private:
  struct Channel {
    bool active = false;
    bool paused = false;
    bool endless = false;  // looping, or a clip of unknown length
    double remaining = 0.0;
  };
  Channel* At(int channel);

  std::unordered_map<uint32_t, double> clipSeconds_;
  std::vector<Channel> channels_;
};

}  // namespace platform
