#pragma once
// What a ChannelMixer drives underneath: a row of numbered channels that can each play one
// decoded clip. The mixer does all bookkeeping (groups, priorities, fades, volumes); an output
// only decodes clips into slots and does what it is told to channels.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

class ChannelOutput {
 public:
  virtual ~ChannelOutput() = default;

  // False for an output that keeps time but makes no sound.
  virtual bool Audible() const = 0;
  // Makes channels 0..count-1 exist. Only ever grows.
  virtual void SetChannelCount(int count) = 0;
  // Marks channels [first, last] as one group inside the output, where it has such a notion.
  virtual void TagChannels(int first, int last, int tag) = 0;

  // Decodes `bytes` into clip slot `slot` (slots are > 0 and unique while loaded). Returns
  // the clip's length in seconds (a negative length when it cannot be known), or nullopt
  // with `error` set when the bytes are not a clip this output can play.
  virtual std::optional<double> LoadClip(uint32_t slot, std::span<const uint8_t> bytes,
                                         std::string& error) = 0;
  // Frees a slot. The mixer has halted every channel playing it before.
  virtual void UnloadClip(uint32_t slot) = 0;

  // Starts the clip of `slot` on `channel` at the given gain (0..1) and pan (-1..1), once or
  // looping. False when the output refused.
  virtual bool Start(int channel, uint32_t slot, bool loop, float gain, float pan) = 0;
  virtual void Halt(int channel) = 0;
  virtual void Pause(int channel) = 0;
  virtual void Resume(int channel) = 0;
  virtual void SetGainPan(int channel, float gain, float pan) = 0;
  // True once a started, non-halted channel has run out on its own.
  virtual bool Finished(int channel) const = 0;
  // Lets an output without a device clock advance its own idea of time.
  virtual void Advance(double seconds) = 0;
};

}  // namespace platform
