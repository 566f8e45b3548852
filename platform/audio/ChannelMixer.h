#pragma once
// The bookkeeping every mixer shares, over any ChannelOutput: groups as ranges of channels,
// clip slots with generations, one voice per channel, serial ids, priority replacement, fades,
// mute and volumes, and spatial sounds that follow bound entities. The real and the null mixer
// are this class over different outputs, so they behave alike by construction.
#include "platform/audio/ChannelOutput.h"
#include "platform/audio/IAudioMixer.h"
#include "platform/audio/VolumeRamp.h"

#include <memory>

namespace platform {

class ChannelMixer : public IAudioMixer {
 public:
  explicit ChannelMixer(std::unique_ptr<ChannelOutput> output);
  ~ChannelMixer() override;
  ChannelMixer(const ChannelMixer&) = delete;
  ChannelMixer& operator=(const ChannelMixer&) = delete;

  bool AddGroup(std::string_view name, int channelCount) override;
  bool HasGroup(std::string_view name) const override;
  std::vector<std::string> GroupNames() const override;
  bool IsGroupMuted(std::string_view group) const override;
  void SetGroupMuted(std::string_view group, bool muted) override;
  float GetGroupVolume(std::string_view group) const override;
  void SetGroupVolume(std::string_view group, float volume) override;
  float GetMasterVolume() const override { return master_; }
  void SetMasterVolume(float volume) override;
  void SetListener(glm::vec3 position, glm::vec3 right) override;

  AudioClipHandle LoadClip(std::string_view name, std::span<const uint8_t> bytes) override;
  void UnloadClip(AudioClipHandle clip) override;
  bool IsClipLoaded(AudioClipHandle clip) const override;

  SoundSerial Play(std::string_view group, AudioClipHandle clip,
                   const SoundParams& params) override;
  bool Stop(SoundSerial serial, float fadeOutSeconds) override;
  int StopAll(std::string_view group, float fadeOutSeconds) override;
  bool IsPlaying(SoundSerial serial) const override;
  bool Pause(SoundSerial serial) override;
  bool Resume(SoundSerial serial) override;
  std::optional<SoundInfo> GetSound(SoundSerial serial) const override;
  std::vector<SoundSerial> SoundsIn(std::string_view group) const override;

  void Update(float elapsedSeconds) override;
  bool IsAudible() const override { return output_->Audible(); }

  // The name a clip was loaded under; empty for the null handle or a stale one.
  std::string ClipName(AudioClipHandle clip) const;
  // How long a clip plays once, in seconds; negative when unknown (a compressed clip on a
  // mixer without a device) or for a null or stale handle.
  double ClipSeconds(AudioClipHandle clip) const;
  // The first channel and channel count of a group (-1, 0 when unknown).
  std::pair<int, int> GroupChannels(std::string_view group) const;

 private:
  struct Group {
    std::string name;
    int first = 0;
    int count = 0;
    bool muted = false;
    float volume = 1.0f;
  };
  struct Clip {
    std::string name;
    uint32_t generation = 1;
    bool loaded = false;
    double seconds = -1.0;
  };
  struct Voice {
    SoundSerial serial = kNoSound;  // kNoSound: the channel is idle
    size_t group = 0;
    uint32_t clip = 0;
    int priority = kDefaultSoundPriority;
    bool loop = false;
    float volumeInGroup = 1.0f;
    float spatialBlend = 0.0f;
    std::optional<glm::vec3> position;
    SoundPositionProvider follow;
    VolumeRamp fade;
    bool stopping = false;
    bool paused = false;
    float gain = 0.0f;
    float pan = 0.0f;
  };

  const Group* FindGroup(std::string_view name) const;
  Group* FindGroup(std::string_view name);
  const Group* FindGroupOrWarn(std::string_view name) const;
  static void WarnUnknownGroup(std::string_view name);
  Voice* FindVoice(SoundSerial serial);
  const Voice* FindVoice(SoundSerial serial) const;
  int PickChannel(const Group& group, int priority) const;
  void ComputeLevel(const Voice& voice, float& gain, float& pan) const;
  void Apply(int channel);
  void ApplyGroup(const Group& group);
  void Retire(int channel);

  std::unique_ptr<ChannelOutput> output_;
  std::vector<Group> groups_;
  std::vector<Clip> clips_;  // slot 0 is never used, so a zero index is the null handle
  std::vector<uint32_t> freeClips_;
  std::vector<Voice> voices_;  // indexed by channel
  SoundSerial nextSerial_ = 1;
  float master_ = 1.0f;
  glm::vec3 listener_{0.0f};
  glm::vec3 listenerRight_{1.0f, 0.0f, 0.0f};
};

}  // namespace platform
