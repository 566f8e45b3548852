/*
 * Plays music, sounds and UI sounds by data table id and controls the mute and volume of sound
 * groups. Each play call finds its row through GameEntry, turns the asset name into a path, fills
 * the parameters and passes them to the given SoundManager. Music is tracked in one file-wide
 * record so that a new track can stop the last. AddSoundGroups should run first, since the play
 * calls use the group names it registers.
 */
#include "core/SoundExtension.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/datatable/DRMusic.h"
#include "core/datatable/DRSound.h"
#include "core/datatable/DRUISound.h"
#include "core/utility/AssetUtility.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/SettingsStore.h"
#include "platform/framework/SoundManager.h"

namespace gobble::SoundExtension {

namespace {

// The music now playing. Serial ids are per manager, so the id is kept with the manager it
// came from: a new game (a test, a relaunch) never stops a sound of its own by an old id.
struct PlayingMusic {
  uint64_t manager = 0;
  platform::SoundSerial serial = platform::kNoSound;
};
// Shared by all managers, so there is one record and starting music on a second manager replaces
// the entry of the first.
PlayingMusic playingMusic;

template <class Row>
const Row* FindRow(int id) {
  const platform::DataTableManager* tables = GameEntry::DataTable();
  // No table manager looks the same to callers as an unknown id, so they give the same Warning and
  // return kNoSound.
  if (tables == nullptr) return nullptr;
  return tables->GetDataTable<Row>().GetDataRow(id);
}

// The group, or nullptr after the Warning of a bad name.
const platform::SoundManager::SoundGroup* CheckGroup(const platform::SoundManager& sound,
                                                     std::string_view soundGroupName) {
  // An empty name gets its own message, since quoting it in the other one would show nothing.
  if (soundGroupName.empty()) {
    platform::Log::Warning("Sound group is invalid.");
    return nullptr;
  }
  const platform::SoundManager::SoundGroup* group = sound.GetSoundGroup(soundGroupName);
  if (group == nullptr) platform::Log::Warning("Sound group '{}' is invalid.", soundGroupName);
  return group;
}

}  // namespace

void AddSoundGroups(platform::SoundManager& sound) {
  // The names must match the literals in the play functions below.
  sound.AddSoundGroup("Music", MusicChannelCount);
  sound.AddSoundGroup("Sound", SoundChannelCount);
  sound.AddSoundGroup("UISound", UISoundChannelCount);
}

platform::SoundSerial PlayMusic(platform::SoundManager& sound, int musicId,
                                platform::UserData userData) {
  // Runs before the row lookup, so an unknown music id still ends the current track and leaves
  // silence.
  StopMusic(sound);
  const DRMusic* row = FindRow<DRMusic>(musicId);
  if (row == nullptr) {
    platform::Log::Warning("Can not load music '{}' from data table.", musicId);
    return platform::kNoSound;
  }
  const std::string asset = AssetUtility::GetMusicAsset(row->AssetName());
  if (asset.empty()) return platform::kNoSound;  // AssetUtility has said why
  platform::PlaySoundParams params;
  params.priority = MusicSoundPriority;
  params.loop = true;
  params.volumeInSoundGroup = 1.0f;
  // The old track fades out over this same duration in StopMusic.
  params.fadeInSeconds = FadeVolumeDuration;
  params.spatialBlend = 0.0f;
  const platform::SoundSerial serial = sound.PlaySound(
      asset, "Music", Constant::AssetPriority::MusicAsset, params, {}, std::move(userData));
  // If nothing was started the record is left alone, and PlayingMusicSerialId goes on answering
  // kNoSound for this manager.
  if (serial != platform::kNoSound) playingMusic = PlayingMusic{sound.InstanceId(), serial};
  return serial;
}

void StopMusic(platform::SoundManager& sound) {
  const platform::SoundSerial serial = PlayingMusicSerialId(sound);
  if (serial == platform::kNoSound) return;
  sound.StopSound(serial, FadeVolumeDuration);
  // Forgotten at once although the fade is still running, so a second StopMusic returns early and
  // does not stop the same sound again.
  playingMusic = PlayingMusic{};
}

platform::SoundSerial PlayingMusicSerialId(const platform::SoundManager& sound) {
  // If manager 1 started serial 7, asking with manager 2 gives kNoSound, even if manager 2 has a
  // serial 7 of its own.
  return playingMusic.manager == sound.InstanceId() ? playingMusic.serial : platform::kNoSound;
}

platform::SoundSerial PlaySound(platform::SoundManager& sound, int soundId,
                                platform::ObjectHandle bindingEntity, platform::UserData userData) {
  const DRSound* row = FindRow<DRSound>(soundId);
  if (row == nullptr) {
    platform::Log::Warning("Can not load sound '{}' from data table.", soundId);
    return platform::kNoSound;
  }
  const std::string asset = AssetUtility::GetSoundAsset(row->AssetName());
  if (asset.empty()) return platform::kNoSound;
  platform::PlaySoundParams params;
  // Unlike music, priority, looping, volume and spatial blend all come from the row, and the sound
  // can be bound to an entity.
  params.priority = row->Priority();
  params.loop = row->Loop();
  params.volumeInSoundGroup = row->Volume();
  params.spatialBlend = row->SpatialBlend();
  return sound.PlaySound(asset, "Sound", Constant::AssetPriority::SoundAsset, params, bindingEntity,
                         std::move(userData));
}

platform::SoundSerial PlayUISound(platform::SoundManager& sound, int uiSoundId,
                                  platform::UserData userData) {
  const DRUISound* row = FindRow<DRUISound>(uiSoundId);
  if (row == nullptr) {
    platform::Log::Warning("Can not load UI sound '{}' from data table.", uiSoundId);
    return platform::kNoSound;
  }
  const std::string asset = AssetUtility::GetUISoundAsset(row->AssetName());
  if (asset.empty()) return platform::kNoSound;
  platform::PlaySoundParams params;
  params.priority = row->Priority();
  // UI sounds never loop and are bound to no entity; only priority and volume come from the row.
  params.loop = false;
  params.volumeInSoundGroup = row->Volume();
  params.spatialBlend = 0.0f;
  return sound.PlaySound(asset, "UISound", Constant::AssetPriority::UISoundAsset, params, {},
                         std::move(userData));
}

bool IsMuted(const platform::SoundManager& sound, std::string_view soundGroupName) {
  const platform::SoundManager::SoundGroup* group = CheckGroup(sound, soundGroupName);
  // An unknown group counts as muted, in line with GetVolume, which gives 0 for it.
  return group == nullptr || group->mute;
}

void Mute(platform::SoundManager& sound, std::string_view soundGroupName, bool mute) {
  // Checked first so that no setting is written for a group that does not exist.
  if (CheckGroup(sound, soundGroupName) == nullptr) return;
  sound.SetGroupMute(soundGroupName, mute);
  platform::SettingsStore* setting = GameEntry::Setting();
  // The group has already changed by now; without a store only the saving is skipped.
  if (setting == nullptr) return;
  setting->SetBool(Constant::Setting::SoundGroupMutedKey(soundGroupName), mute);
  setting->Save();
}

float GetVolume(const platform::SoundManager& sound, std::string_view soundGroupName) {
  const platform::SoundManager::SoundGroup* group = CheckGroup(sound, soundGroupName);
  return group == nullptr ? 0.0f : group->volume;
}

void SetVolume(platform::SoundManager& sound, std::string_view soundGroupName, float volume) {
  // Follows the same order as Mute: check the name, change the live group, then save if there is a
  // store.
  if (CheckGroup(sound, soundGroupName) == nullptr) return;
  sound.SetGroupVolume(soundGroupName, volume);
  platform::SettingsStore* setting = GameEntry::Setting();
  if (setting == nullptr) return;
  setting->SetFloat(Constant::Setting::SoundGroupVolumeKey(soundGroupName), volume);
  setting->Save();
}

}  // namespace gobble::SoundExtension
