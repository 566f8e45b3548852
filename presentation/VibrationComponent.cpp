/*
 * Gates haptic requests by a switch held in memory and mirrored to the settings store.
 */
#include "presentation/VibrationComponent.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "platform/engine/Log.h"
#include "platform/framework/SettingsStore.h"

namespace gobble {

void VibrationComponent::SetSwitch(bool sw) {
  // Set before the store is looked up, so the switch takes effect even when it cannot be saved.
  switchOn = sw;
  platform::SettingsStore* setting = GameEntry::Setting();
  if (setting == nullptr) {
    platform::Log::Warning("Vibration: no settings store; the switch is not saved.");
    return;
  }
  setting->SetBool(Constant::Setting::Vibration, switchOn);
  setting->Save();
}

void VibrationComponent::PlayVibration(platform::HapticType hapticType) {
  if (!switchOn) return;
  haptics.Play(hapticType);
}

void VibrationComponent::Update(float, float realElapsed) {
  // Not gated by the switch, so a haptic already started still advances after switching off.
  haptics.Update(realElapsed);
}

}  // namespace gobble
