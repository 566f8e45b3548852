#include "gameplay/KcalComponent.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/SettingsStore.h"

#include <string>

namespace gobble {

void KcalComponent::SaveAllKcal() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetString(Constant::Setting::Kcal, std::to_string(allKcal));
  setting->Save();
}

void KcalComponent::SaveMaxKcal() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetString(Constant::Setting::MaxKcal, std::to_string(maxKcal));
  setting->Save();
}

void KcalComponent::UpdateAllKcalUI() {
  FireCustom(*GameEntry::Event(), this, CustomEventId::Kcal, allKcal);
}

}  // namespace gobble
