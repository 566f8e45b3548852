/*
 * Plays sounds by asset name into named groups, leaving the audible work to an attached mixer.
 * PlaySound files each accepted sound in sounds_ under a serial of its own; the voice starts at
 * once if the clip is decoded, otherwise the entry waits until a loader callback starts or drops
 * it. The mixer's serial inside the entry tells the two states apart, with kNoSound meaning that
 * it still waits. Group settings and master volume are remembered here too, so a mixer attached
 * late receives them. Update must keep running, as it advances the mixer and removes the entries
 * of ended sounds.
 */
#include "platform/framework/SoundManager.h"

#include "platform/audio/IAudioMixer.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/ResourceLoader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <span>

namespace platform {
namespace {

float Clamp01(float v) {
  // std::clamp would hand a NaN back unchanged, so non-finite input is turned into 0 first. That
  // includes +infinity, which gives silence and not full volume; 1.7 gives 1 and -0.2 gives 0.
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

uint64_t NextInstanceId() {
  // Atomic, so managers constructed on different threads still get different values. Counting
  // starts at 1.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1);
}

}  // namespace

SoundManager::SoundManager() : instanceId_(NextInstanceId()) {}

// ---- mixer, loader, groups --------------------------------------------------------------

void SoundManager::SetAudioMixer(IAudioMixer* mixer) {
  // Setting the same mixer again skips this: its sounds and clips survive and only the group state
  // and volumes are pushed once more. Detaching with nullptr does pass through here.
  if (mixer != mixer_ && mixer_ != nullptr) Forget(mixer_);
  mixer_ = mixer;
  warnedNoMixer_ = false;
  if (mixer_ == nullptr) return;
  for (const SoundGroup& group : groups_) PushToMixer(group);
  mixer_->SetMasterVolume(master_);
}

void SoundManager::Forget(IAudioMixer* old) {
  // Sounds and clips belong to the mixer that played them; the next one starts clean. The
  // old mixer is still alive here (it must be detached before it goes).
  for (auto& [serial, sound] : sounds_)
    if (sound.mixerSerial != kNoSound) old->Stop(sound.mixerSerial, 0.0f);
  // Clips go after the voices, so none is unloaded before the sounds using it were told to stop.
  for (auto& [name, clip] : clips_)
    if (clip.handle) old->UnloadClip(clip.handle);
  sounds_.clear();
  clips_.clear();
}

bool SoundManager::AddSoundGroup(std::string_view name, int channelCount) {
  if (name.empty()) {
    Log::Warning("Sound group name is invalid.");
    return false;
  }
  if (Find(name) != nullptr) {
    Log::Warning("Sound group '{}' already exists.", name);
    return false;
  }
  // Growing the vector can move every group, so a pointer obtained from GetSoundGroup must not be
  // kept across this call.
  groups_.push_back(SoundGroup{std::string(name), false, 1.0f, channelCount});
  PushToMixer(groups_.back());
  return true;
}

std::vector<std::string> SoundManager::SoundGroupNames() const {
  std::vector<std::string> names;
  names.reserve(groups_.size());
  for (const SoundGroup& group : groups_) names.push_back(group.name);
  return names;
}

bool SoundManager::SetGroupMute(std::string_view name, bool mute) {
  SoundGroup* group = Find(name);
  if (group == nullptr) return false;
  group->mute = mute;
  if (mixer_ != nullptr) mixer_->SetGroupMuted(group->name, mute);
  return true;
}

bool SoundManager::SetGroupVolume(std::string_view name, float volume) {
  SoundGroup* group = Find(name);
  if (group == nullptr) return false;
  group->volume = volume;
  if (mixer_ != nullptr) mixer_->SetGroupVolume(group->name, volume);
  return true;
}

void SoundManager::SetMasterVolume(float volume) {
  master_ = Clamp01(volume);
  if (mixer_ != nullptr) mixer_->SetMasterVolume(master_);
}

// Nothing is remembered here, unlike the volumes: without a mixer the call is lost, and a mixer
// attached later learns the listener only from the next call.
void SoundManager::SetListener(glm::vec3 position, glm::vec3 right) {
  if (mixer_ != nullptr) mixer_->SetListener(position, right);
}

const SoundManager::SoundGroup* SoundManager::Find(std::string_view name) const {
  for (const SoundGroup& group : groups_)
    if (group.name == name) return &group;
  return nullptr;
}

SoundManager::SoundGroup* SoundManager::Find(std::string_view name) {
  for (SoundGroup& group : groups_)
    if (group.name == name) return &group;
  return nullptr;
}

// The channel count matters only when the group is created; a group the mixer already holds keeps
// the channels it has.
void SoundManager::PushToMixer(const SoundGroup& group) const {
  if (mixer_ == nullptr) return;
  // A mixer attached after the group was made (or shared with another manager) may hold the
  // group already; it then only takes the current state.
  if (!mixer_->HasGroup(group.name)) mixer_->AddGroup(group.name, group.channelCount);
  mixer_->SetGroupMuted(group.name, group.mute);
  mixer_->SetGroupVolume(group.name, group.volume);
}

// ---- playback ---------------------------------------------------------------------------

SoundSerial SoundManager::PlaySound(std::string_view soundAssetName,
                                    std::string_view soundGroupName, int loadPriority,
                                    const PlaySoundParams& params, ObjectHandle bindingObject,
                                    UserData userData) {
  if (soundAssetName.empty()) {
    Log::Warning("Sound asset name is invalid.");
    return kNoSound;
  }
  if (Find(soundGroupName) == nullptr) {
    Log::Warning("Sound group '{}' does not exist; '{}' is not played.", soundGroupName,
                 soundAssetName);
    return kNoSound;
  }
  if (mixer_ == nullptr) {
    // Logged once until SetAudioMixer is called again, so a caller that plays sounds constantly
    // does not flood the log.
    if (!warnedNoMixer_)
      Log::Warning("No audio mixer is attached to the sound manager; sounds stay silent.");
    warnedNoMixer_ = true;
    return kNoSound;
  }
  // A null id means that no binding was asked for, whereas a set id whose object is gone refuses
  // the sound. The flag is stored with the sound because the handle's validity alone could not
  // tell these cases apart later.
  const bool bound = !bindingObject.Id().IsNull();
  if (bound && !bindingObject.IsValid()) {
    Log::Debug("Sound '{}' not played: the object it follows is gone.", soundAssetName);
    return kNoSound;
  }

  auto clip = clips_.find(soundAssetName);
  // A failure is remembered: the asset is not requested again until a mixer change or Shutdown
  // clears clips_.
  if (clip != clips_.end() && clip->second.failed) {
    Log::Debug("Sound '{}' not played: its clip could not be loaded.", soundAssetName);
    return kNoSound;
  }
  // The loader is needed only for a clip without an entry; clips already decoded play without one.
  if (clip == clips_.end() && loader_ == nullptr) {
    if (!warnedNoLoader_)
      Log::Warning("No resource loader is set on the sound manager; sound '{}' can not load.",
                   soundAssetName);
    warnedNoLoader_ = true;
    return kNoSound;
  }

  // Taken only after the checks above, so a call they refuse uses up no serial. A voice that fails
  // to start does use one, which leaves a gap in the sequence.
  const SoundSerial serial = nextSerial_++;
  Sound& sound = sounds_[serial];
  sound.group = std::string(soundGroupName);
  sound.asset = std::string(soundAssetName);
  sound.params = params;
  sound.binding = bindingObject;
  sound.bound = bound;
  sound.userData = std::move(userData);

  if (clip == clips_.end()) {
    // The caller gets its serial before the outcome of the load is known. If the load fails, the
    // entry is erased and IsPlayingSound turns false for that serial.
    RequestClip(sound.asset, loadPriority);
    return serial;
  }
  // An earlier sound already requested this clip, and OnClipLoaded will start all that wait for
  // it. The loadPriority of this call has no effect then.
  if (clip->second.loading) return serial;
  return StartVoice(serial, sound, clip->second.handle) ? serial : kNoSound;
}

void SoundManager::RequestClip(const std::string& assetName, int loadPriority) {
  // The entry must exist before LoadAsset is called, because both handlers return early when they
  // find none.
  clips_[assetName].loading = true;
  auto onLoaded = [this](const std::string& name, const std::string& data, float, const UserData&) {
    OnClipLoaded(name, data);
  };
  auto onFailed = [this](const std::string& name, const std::string& error, const UserData&) {
    OnClipFailed(name, error);
  };
  loader_->LoadAsset(assetName, loadPriority,
                     loadGuard_.Callbacks(std::move(onLoaded), std::move(onFailed)));
}

void SoundManager::OnClipLoaded(const std::string& assetName, const std::string& bytes) {
  auto clip = clips_.find(assetName);
  // A mixer swapped meanwhile forgot the request; its sounds are gone too.
  if (clip == clips_.end() || !clip->second.loading || mixer_ == nullptr) return;
  clip->second.loading = false;
  clip->second.handle = mixer_->LoadClip(
      assetName,
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (!clip->second.handle) {
    // The mixer has logged why the bytes do not decode.
    clip->second.failed = true;
    // The empty error suppresses a second log line; the call is made to drop the sounds waiting
    // for this clip.
    OnClipFailed(assetName, {});
    return;
  }
  for (auto it = sounds_.begin(); it != sounds_.end();) {
    // StartVoice may erase the current entry, so the successor is taken first. Erasing from a map
    // leaves its other iterators valid.
    auto next = std::next(it);
    if (it->second.asset == assetName && it->second.mixerSerial == kNoSound)
      StartVoice(it->first, it->second, clip->second.handle);
    it = next;
  }
}

void SoundManager::OnClipFailed(const std::string& assetName, const std::string& error) {
  auto clip = clips_.find(assetName);
  if (clip == clips_.end()) return;
  clip->second.loading = false;
  clip->second.failed = true;
  if (!error.empty()) Log::Warning("Can not load sound asset '{}': {}", assetName, error);
  // Without this the waiting entries would stay for good, and IsPlayingSound would go on answering
  // true for them.
  for (auto it = sounds_.begin(); it != sounds_.end();) {
    if (it->second.asset == assetName && it->second.mixerSerial == kNoSound)
      it = sounds_.erase(it);
    else
      ++it;
  }
}

bool SoundManager::StartVoice(SoundSerial serial, Sound& sound, AudioClipHandle clip) {
  SoundParams p;
  p.priority = sound.params.priority;
  p.loop = sound.params.loop;
  p.volumeInGroup = sound.params.volumeInSoundGroup;
  p.fadeInSeconds = sound.params.fadeInSeconds;
  p.spatialBlend = sound.params.spatialBlend;
  p.position = sound.params.worldPosition;
  if (sound.bound) {
    // The handle is captured by value, so the callback does not depend on the Sound entry, which
    // may be erased first. The object is looked up anew on each call.
    p.follow = [handle = sound.binding]() -> std::optional<glm::vec3> {
      if (GameObject* object = handle.Get()) return object->GetTransform().Position();
      return std::nullopt;
    };
  }
  // The mixer logs why it plays nothing (a gone object, a full group).
  sound.mixerSerial = mixer_->Play(sound.group, clip, p);
  if (sound.mixerSerial != kNoSound) return true;
  // This destroys the object that `sound` refers to, so neither this method nor its callers may
  // touch it after a false result.
  sounds_.erase(serial);
  return false;
}

bool SoundManager::StopSound(SoundSerial serialId, float fadeOutSeconds) {
  auto it = sounds_.find(serialId);
  if (it == sounds_.end()) return false;
  // The load itself is not cancelled; its clip is still kept for later sounds.
  if (it->second.mixerSerial == kNoSound) {
    sounds_.erase(it);
    return true;
  }
  const bool stopped = mixer_ != nullptr && mixer_->Stop(it->second.mixerSerial, fadeOutSeconds);
  // A sound that is fading out is still playing for the mixer, so its entry stays and Update
  // removes it later.
  if (mixer_ == nullptr || !mixer_->IsPlaying(it->second.mixerSerial)) sounds_.erase(it);
  return stopped;
}

int SoundManager::StopAllSounds(float fadeOutSeconds) {
  // StopSound erases from sounds_, so the serials are copied before any is stopped.
  std::vector<SoundSerial> live;
  for (const auto& [serial, sound] : sounds_) live.push_back(serial);
  int count = 0;
  for (SoundSerial serial : live)
    if (StopSound(serial, fadeOutSeconds)) ++count;
  return count;
}

bool SoundManager::PauseSound(SoundSerial serialId) {
  auto it = sounds_.find(serialId);
  // A pause during loading is refused and not remembered; the sound will start unpaused when its
  // clip arrives.
  if (it == sounds_.end() || it->second.mixerSerial == kNoSound || mixer_ == nullptr) return false;
  return mixer_->Pause(it->second.mixerSerial);
}

bool SoundManager::ResumeSound(SoundSerial serialId) {
  auto it = sounds_.find(serialId);
  if (it == sounds_.end() || it->second.mixerSerial == kNoSound || mixer_ == nullptr) return false;
  return mixer_->Resume(it->second.mixerSerial);
}

bool SoundManager::IsLoadingSound(SoundSerial serialId) const {
  auto it = sounds_.find(serialId);
  return it != sounds_.end() && it->second.mixerSerial == kNoSound;
}

bool SoundManager::IsPlayingSound(SoundSerial serialId) const {
  auto it = sounds_.find(serialId);
  if (it == sounds_.end()) return false;
  if (it->second.mixerSerial == kNoSound) return true;
  // The mixer is asked because an entry can outlast its sound until the next Update.
  return mixer_ != nullptr && mixer_->IsPlaying(it->second.mixerSerial);
}

std::string SoundManager::SoundAssetName(SoundSerial serialId) const {
  auto it = sounds_.find(serialId);
  return it != sounds_.end() ? it->second.asset : std::string();
}

std::optional<SoundInfo> SoundManager::GetSoundInfo(SoundSerial serialId) const {
  auto it = sounds_.find(serialId);
  if (it == sounds_.end() || it->second.mixerSerial == kNoSound || mixer_ == nullptr)
    return std::nullopt;
  return mixer_->GetSound(it->second.mixerSerial);
}

std::vector<SoundSerial> SoundManager::SoundsInGroup(std::string_view groupName) const {
  std::vector<SoundSerial> out;
  for (const auto& [serial, sound] : sounds_)
    if (sound.group == groupName && IsPlayingSound(serial)) out.push_back(serial);
  return out;
}

void SoundManager::Update(float elapsed, float realElapsed) {
  (void)elapsed;
  if (mixer_ == nullptr) return;
  // The mixer advances first, so sounds that end in this step are removed by the loop below in the
  // same call.
  mixer_->Update(realElapsed);
  for (auto it = sounds_.begin(); it != sounds_.end();) {
    if (it->second.mixerSerial != kNoSound && !mixer_->IsPlaying(it->second.mixerSerial))
      it = sounds_.erase(it);
    else
      ++it;
  }
}

void SoundManager::Shutdown() {
  // The mixer may already be on its way out: forget everything without calling it.
  mixer_ = nullptr;
  loader_ = nullptr;
  // Groups and the master volume are kept and would be pushed to a mixer attached afterwards.
  sounds_.clear();
  clips_.clear();
  loadGuard_.Revoke();
}

}  // namespace platform
