#include "core/SoundExtension.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "platform/engine/Log.h"
#include "platform/framework/SettingsStore.h"
#include "platform/framework/SoundManager.h"

namespace gobble::SoundExtension {

namespace {

// The group, or nullptr after the Warning of a bad name.
const platform::SoundManager::SoundGroup* CheckGroup(const platform::SoundManager& sound,
                                                     std::string_view soundGroupName) {
  if (soundGroupName.empty()) {
    platform::Log::Warning("Sound group is invalid.");
    return nullptr;
  }
  const platform::SoundManager::SoundGroup* group = sound.GetSoundGroup(soundGroupName);
  if (group == nullptr) platform::Log::Warning("Sound group '{}' is invalid.", soundGroupName);
  return group;
}

}  // namespace

bool IsMuted(const platform::SoundManager& sound, std::string_view soundGroupName) {
  const platform::SoundManager::SoundGroup* group = CheckGroup(sound, soundGroupName);
  return group == nullptr || group->mute;
}

void Mute(platform::SoundManager& sound, std::string_view soundGroupName, bool mute) {
  if (CheckGroup(sound, soundGroupName) == nullptr) return;
  sound.SetGroupMute(soundGroupName, mute);
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetBool(Constant::Setting::SoundGroupMutedKey(soundGroupName), mute);
  setting->Save();
}

float GetVolume(const platform::SoundManager& sound, std::string_view soundGroupName) {
  const platform::SoundManager::SoundGroup* group = CheckGroup(sound, soundGroupName);
  return group == nullptr ? 0.0f : group->volume;
}

void SetVolume(platform::SoundManager& sound, std::string_view soundGroupName, float volume) {
  if (CheckGroup(sound, soundGroupName) == nullptr) return;
  sound.SetGroupVolume(soundGroupName, volume);
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetFloat(Constant::Setting::SoundGroupVolumeKey(soundGroupName), volume);
  setting->Save();
}

}  // namespace gobble::SoundExtension
