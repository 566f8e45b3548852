#include "platform/framework/SoundManager.h"

#include "platform/audio/IAudioMixer.h"
#include "platform/engine/Log.h"

namespace platform {

void SoundManager::SetAudioMixer(IAudioMixer* mixer) {
  mixer_ = mixer;
  for (const SoundGroup& group : groups_) PushToMixer(group);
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

void SoundManager::PushToMixer(const SoundGroup& group) const {
  if (mixer_ == nullptr) return;
  // A mixer attached after the group was made (or shared with another manager) may hold the
  // group already; it then only takes the current state.
  if (!mixer_->HasGroup(group.name)) mixer_->AddGroup(group.name, group.channelCount);
  mixer_->SetGroupMuted(group.name, group.mute);
  mixer_->SetGroupVolume(group.name, group.volume);
}

}  // namespace platform
