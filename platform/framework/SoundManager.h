#pragma once
// Sound groups of the framework ("Music", "Sound", "UISound" for the game), each with a mute
// flag and a volume. The groups are the state the player's sound settings act on; playback
// reaches the audio mixer, when one is attached, which receives every group and every change
// of mute and volume at once.
//
// Promises:
// - a group name is unique and non-empty; adding it twice, or an empty name, fails with a
//   Warning and changes nothing;
// - operations on a group that does not exist answer false (or nullptr) and change nothing;
//   they do not log, so callers can word their own message;
// - the mixer is not owned: it must outlive the manager, or be detached (SetAudioMixer(nullptr))
//   before it goes.
// Frame-thread only.
#include "platform/framework/ServiceComponent.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IAudioMixer;

class SoundManager : public ServiceComponent {
 public:
  static constexpr int kDefaultChannelCount = 8;

  struct SoundGroup {
    std::string name;
    bool mute = false;
    float volume = 1.0f;
    int channelCount = kDefaultChannelCount;
  };

  SoundManager() = default;
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // Attaches the mixer (or detaches with nullptr). Every existing group is created on it and
  // given its current mute and volume.
  void SetAudioMixer(IAudioMixer* mixer);
  IAudioMixer* AudioMixer() const { return mixer_; }

  bool AddSoundGroup(std::string_view name, int channelCount = kDefaultChannelCount);
  bool HasSoundGroup(std::string_view name) const { return Find(name) != nullptr; }
  // nullptr when there is no such group. The pointer is for use within the call.
  const SoundGroup* GetSoundGroup(std::string_view name) const { return Find(name); }
  std::vector<std::string> SoundGroupNames() const;
  size_t SoundGroupCount() const { return groups_.size(); }

  bool SetGroupMute(std::string_view name, bool mute);
  bool SetGroupVolume(std::string_view name, float volume);

  void Shutdown() override { mixer_ = nullptr; }

 private:
  const SoundGroup* Find(std::string_view name) const;
  SoundGroup* Find(std::string_view name);
  void PushToMixer(const SoundGroup& group) const;

  std::vector<SoundGroup> groups_;  // in the order they were added
  IAudioMixer* mixer_ = nullptr;
};

}  // namespace platform
