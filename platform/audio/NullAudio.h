#pragma once
// A mixer without a device for logic tests and headless runs. It behaves exactly like the
// real mixer (groups, serial ids, priorities, fades ticking in Update, volumes) and also
// records the recent calls made to it, with their parameters and what they answered, so a test
// can ask what would have played and how loud it is now (GetSound(serial)->gain). The record is
// bounded (kCallHistory calls, oldest dropped first) so a long headless run stays flat in memory.
#include "platform/audio/ChannelMixer.h"

#include <deque>

namespace platform {

enum class AudioCallKind : uint8_t {
  AddGroup,
  SetGroupMuted,
  SetGroupVolume,
  SetMasterVolume,
  SetListener,
  LoadClip,
  UnloadClip,
  Play,
  Stop,
  StopAll,
  Pause,
  Resume,
};

struct AudioCall {
  AudioCallKind kind = AudioCallKind::Play;
  std::string group;  // the group the call named
  std::string clip;   // LoadClip, UnloadClip, Play: the clip's name
  // Play: the id handed out (0 when nothing played); Stop, Pause, Resume: the target.
  SoundSerial serial = kNoSound;
  SoundParams params;  // Play; SetListener keeps the listener's position in params.position
  // AddGroup: channel count; SetGroupMuted: 1 or 0; volumes: the value asked for;
  // Stop, StopAll: the fade-out seconds.
  float value = 0.0f;
  // What the call answered: false when it failed or found nothing to act on.
  bool ok = true;
};

class NullAudio final : public ChannelMixer {
 public:
  // How many of the most recent calls are kept.
  static constexpr size_t kCallHistory = 1024;

  NullAudio();

  const std::deque<AudioCall>& Calls() const { return calls_; }
  std::vector<AudioCall> CallsOf(AudioCallKind kind) const;
  // The most recent Play call, or null.
  const AudioCall* LastPlay() const;
  void ClearCalls() { calls_.clear(); }

  bool AddGroup(std::string_view name, int channelCount) override;
  void SetGroupMuted(std::string_view group, bool muted) override;
  void SetGroupVolume(std::string_view group, float volume) override;
  void SetMasterVolume(float volume) override;
  void SetListener(glm::vec3 position, glm::vec3 right) override;
  AudioClipHandle LoadClip(std::string_view name, std::span<const uint8_t> bytes) override;
  void UnloadClip(AudioClipHandle clip) override;
  SoundSerial Play(std::string_view group, AudioClipHandle clip,
                   const SoundParams& params) override;
  bool Stop(SoundSerial serial, float fadeOutSeconds) override;
  int StopAll(std::string_view group, float fadeOutSeconds) override;
  bool Pause(SoundSerial serial) override;
  bool Resume(SoundSerial serial) override;

 private:
  AudioCall& Record(AudioCallKind kind, std::string_view group = {});

  std::deque<AudioCall> calls_;
};

}  // namespace platform
