#include "presentation/VibrationComponent.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "platform/framework/SettingsStore.h"

namespace gobble {

void VibrationComponent::SetSwitch(bool sw) {
  switchOn = sw;
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetBool(Constant::Setting::Vibration, switchOn);
  setting->Save();
}

}  // namespace gobble
