/*
 * Gives the settings forms their shared sound and vibration switches. No state is kept here: each
 * function asks the sound manager or the vibration component, so the forms that use them read the
 * same values.
 */
#include "ui/SettingsToggles.h"

#include "core/GameEntry.h"
#include "core/SoundExtension.h"
#include "platform/engine/Log.h"
#include "platform/framework/SoundManager.h"
#include "platform/input/Haptics.h"
#include "presentation/VibrationComponent.h"

namespace gobble::SettingsToggles {

void ToggleSoundGroups(std::initializer_list<std::string_view> soundGroupNames) {
  platform::SoundManager* sound = GameEntry::Sound();
  if (sound == nullptr) {
    platform::Log::Warning("No sound manager: the sound switch does nothing.");
    return;
  }
  // Each group is inverted from its own state, not set to a common one: "Sound" muted with "Music"
  // audible becomes "Sound" audible with "Music" muted.
  for (std::string_view group : soundGroupNames)
    SoundExtension::Mute(*sound, group, !SoundExtension::IsMuted(*sound, group));
  // Checked after the loop, so the sample sound is requested only when "Sound" has ended up
  // audible.
  if (!SoundExtension::IsMuted(*sound, kSoundGroup))
    SoundExtension::PlayUISound(*sound, kSampleUISoundId);
}

void ToggleVibration() {
  VibrationComponent* vibration = GameEntry::Vibration();
  if (vibration == nullptr) {
    platform::Log::Warning("No vibration component: the vibration switch does nothing.");
    return;
  }
  vibration->SetSwitch(!vibration->SwitchOn());
  // The switch is read again after the change, so the light pulse confirms turning on and turning
  // off stays still.
  if (vibration->SwitchOn()) vibration->PlayVibration(platform::HapticType::LightImpact);
}

bool IsSoundMuted() {
  const platform::SoundManager* sound = GameEntry::Sound();
  // A missing manager counts as muted.
  return sound == nullptr || SoundExtension::IsMuted(*sound, kSoundGroup);
}

bool IsVibrationOn() {
  const VibrationComponent* vibration = GameEntry::Vibration();
  return vibration != nullptr && vibration->SwitchOn();
}

}  // namespace gobble::SettingsToggles
