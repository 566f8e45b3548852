/*
 * Replaces playback with one countdown per channel. LoadClip stores a clip's probed length under
 * its slot, Start copies that length into a channel, Advance counts it down and Finished reports
 * when it has run out. A finished channel stays active until Halt or another Start resets it.
 */
#include "platform/audio/SilentChannelOutput.h"

#include "platform/audio/AudioClipProbe.h"

namespace platform {

void SilentChannelOutput::SetChannelCount(int count) {
  if (count > static_cast<int>(channels_.size())) channels_.resize(static_cast<size_t>(count));
}

std::optional<double> SilentChannelOutput::LoadClip(uint32_t slot, std::span<const uint8_t> bytes,
                                                    std::string& error) {
  AudioClipProbeResult probe = AudioClipProbe::Probe(bytes);
  if (probe.format == AudioClipFormat::Unknown) {
    error = probe.error;
    return std::nullopt;
  }
  clipSeconds_[slot] = probe.seconds;
  return probe.seconds;
}

SilentChannelOutput::Channel* SilentChannelOutput::At(int channel) {
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return nullptr;
  return &channels_[static_cast<size_t>(channel)];
}

// A negative length means unknown, so such a clip is marked endless like a loop and never reports
// finished.
bool SilentChannelOutput::Start(int channel, uint32_t slot, bool loop, float, float) {
  Channel* c = At(channel);
  auto clip = clipSeconds_.find(slot);
  if (c == nullptr || clip == clipSeconds_.end()) return false;
  *c = Channel{true, false, loop || clip->second < 0.0, clip->second};
  return true;
}

void SilentChannelOutput::Halt(int channel) {
  if (Channel* c = At(channel)) *c = Channel{};
}

void SilentChannelOutput::Pause(int channel) {
  if (Channel* c = At(channel)) c->paused = true;
}

void SilentChannelOutput::Resume(int channel) {
  if (Channel* c = At(channel)) c->paused = false;
}

bool SilentChannelOutput::Finished(int channel) const {
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return false;
  const Channel& c = channels_[static_cast<size_t>(channel)];
  // A 1.5 s one-shot advanced by 1.0 and then 0.5 reaches 0 and is finished; a clip of length 0 is
  // finished right after Start.
  return c.active && !c.endless && c.remaining <= 0.0;
}

void SilentChannelOutput::Advance(double seconds) {
  // Paused channels are skipped, so they resume with the time they had left.
  for (Channel& c : channels_)
    if (c.active && !c.paused && !c.endless) c.remaining -= seconds;
}

}  // namespace platform
