#pragma once
// Sound groups and sound playback of the framework ("Music", "Sound", "UISound" for the game).
// A group has a mute flag and a volume and owns a range of the mixer's channels; a sound is
// played by asset name into a group, with its priority (lower = more important), loop flag,
// volume in the group, fade-in and spatial blend, optionally bound to a scene object that it
// then follows. Clips are read through the ResourceLoader on first use and kept for reuse.
//
// Promises:
// - a group name is unique and non-empty; adding it twice, or an empty name, fails with a
//   Warning and changes nothing;
// - group operations on a group that does not exist answer false (or nullptr) and change
//   nothing; they do not log, so callers can word their own message;
// - PlaySound hands out serial ids > 0, strictly increasing, at once, even while the clip is
//   still loading (the sound then starts when the clip arrives, unless it was stopped first);
//   0 (kNoSound) means nothing will play: bad group or asset name, no mixer or loader, a
//   bound object already gone, a clip known not to decode, or a group full of more important
//   sounds;
// - a sound bound to an object stops when the object goes (handles, never pointers);
// - Update drives the mixer's fades and bound sounds with real (unscaled) time, so fades run
//   on while the game is paused; the mixer must not be updated elsewhere as well;
// - the mixer and the loader are not owned: each must outlive the manager or be detached
//   (set to nullptr) before it goes; Shutdown detaches both and forgets every sound and clip.
// Frame-thread only.
#include "platform/audio/AudioTypes.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/framework/LoadCallbacks.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/framework/UserData.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IAudioMixer;
class ResourceLoader;

struct PlaySoundParams {
  int priority = kDefaultSoundPriority;  // 0 most important .. 256 least
  bool loop = false;
  float volumeInSoundGroup = 1.0f;  // 0..1
  float fadeInSeconds = 0.0f;
  float spatialBlend = 0.0f;  // 0 plain 2D .. 1 fully positional
  // A fixed place for a positional sound; a bound object's position wins over it.
  std::optional<glm::vec3> worldPosition;
};

class SoundManager : public ServiceComponent {
 public:
  static constexpr int kDefaultChannelCount = 8;

  struct SoundGroup {
    std::string name;
    bool mute = false;
    float volume = 1.0f;
    int channelCount = kDefaultChannelCount;
  };

  SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // Tells managers apart across a run (values are never reused), for callers that keep
  // serial ids of one manager between calls.
  uint64_t InstanceId() const { return instanceId_; }

  // Attaches the mixer (or detaches with nullptr). Every existing group is created on it and
  // given its current mute and volume, and the master volume is applied. Sounds of a mixer
  // that is replaced are forgotten, and so are its clips.
  void SetAudioMixer(IAudioMixer* mixer);
  IAudioMixer* AudioMixer() const { return mixer_; }
  void SetResourceLoader(ResourceLoader* loader) { loader_ = loader; }
  ResourceLoader* GetResourceLoader() const { return loader_; }

  bool AddSoundGroup(std::string_view name, int channelCount = kDefaultChannelCount);
  bool HasSoundGroup(std::string_view name) const { return Find(name) != nullptr; }
  // nullptr when there is no such group. The pointer is for use within the call.
  const SoundGroup* GetSoundGroup(std::string_view name) const { return Find(name); }
  std::vector<std::string> SoundGroupNames() const;
  size_t SoundGroupCount() const { return groups_.size(); }

  bool SetGroupMute(std::string_view name, bool mute);
  bool SetGroupVolume(std::string_view name, float volume);

  // 0..1 over every group (values outside are clamped); 0 silences all while sounds go on.
  void SetMasterVolume(float volume);
  float MasterVolume() const { return master_; }

  // Plays the asset (a name under "Assets/", as the ResourceLoader takes it) in the group;
  // `loadPriority` orders the clip's load among other assets. `bindingObject`, when it names
  // an object, makes the sound follow that object and end with it.
  SoundSerial PlaySound(std::string_view soundAssetName, std::string_view soundGroupName,
                        int loadPriority, const PlaySoundParams& params,
                        ObjectHandle bindingObject = {}, UserData userData = {});
  // Stops a sound, at once or fading out over `fadeOutSeconds`; a sound still loading simply
  // never starts. False when the id is not playing or loading.
  bool StopSound(SoundSerial serialId, float fadeOutSeconds = 0.0f);
  // Every sound of every group; returns how many were playing or loading.
  int StopAllSounds(float fadeOutSeconds = 0.0f);
  bool PauseSound(SoundSerial serialId);
  bool ResumeSound(SoundSerial serialId);

  bool IsLoadingSound(SoundSerial serialId) const;
  // Loading or playing (a sound fading out still plays).
  bool IsPlayingSound(SoundSerial serialId) const;
  // The asset a live sound plays, or an empty text.
  std::string SoundAssetName(SoundSerial serialId) const;
  // What the mixer reports of a started sound; nullopt while loading or once it ended.
  std::optional<SoundInfo> GetSoundInfo(SoundSerial serialId) const;
  // Serial ids of the live sounds of a group (loading ones included), oldest first.
  std::vector<SoundSerial> SoundsInGroup(std::string_view groupName) const;

  // Where the ears are (the main camera), for positional sounds.
  void SetListener(glm::vec3 position, glm::vec3 right);

  void Update(float elapsed, float realElapsed) override;
  void Shutdown() override;

 private:
  struct Sound {
    std::string group;
    std::string asset;
    PlaySoundParams params;
    ObjectHandle binding;
    bool bound = false;
    SoundSerial mixerSerial = kNoSound;  // 0 while the clip loads
    UserData userData;
  };
  struct Clip {
    AudioClipHandle handle;
    bool loading = false;
    bool failed = false;
  };

  const SoundGroup* Find(std::string_view name) const;
  SoundGroup* Find(std::string_view name);
  void PushToMixer(const SoundGroup& group) const;
  void RequestClip(const std::string& assetName, int loadPriority);
  void OnClipLoaded(const std::string& assetName, const std::string& bytes);
  void OnClipFailed(const std::string& assetName, const std::string& error);
  // Starts a sound whose clip is ready; false (and the sound is forgotten) when it can not.
  bool StartVoice(SoundSerial serial, Sound& sound, AudioClipHandle clip);
  void Forget(IAudioMixer* mixer);

  uint64_t instanceId_;
  std::vector<SoundGroup> groups_;  // in the order they were added
  IAudioMixer* mixer_ = nullptr;
  ResourceLoader* loader_ = nullptr;
  float master_ = 1.0f;
  SoundSerial nextSerial_ = 1;
  std::map<SoundSerial, Sound> sounds_;  // live sounds, oldest first
  std::map<std::string, Clip, std::less<>> clips_;
  // Loads finishing after the manager is gone (or after Shutdown) find this expired.
  LoadGuard loadGuard_;
  bool warnedNoLoader_ = false;
  bool warnedNoMixer_ = false;
};

}  // namespace platform
