#include "gameplay/CountComponent.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "platform/framework/SettingsStore.h"

#include <nlohmann/json.hpp>

namespace gobble {

void to_json(nlohmann::json& json, const CountInfo& info) {
  json = nlohmann::json{{"unlockFoodWithAds", info.unlockFoodWithAds},
                        {"buffAutoClick", info.buffAutoClick},
                        {"buffDoubleHand", info.buffDoubleHand},
                        {"buff2XKcal", info.buff2XKcal}};
}

void from_json(const nlohmann::json& json, CountInfo& info) {
  info.unlockFoodWithAds = json.value("unlockFoodWithAds", 0);
  info.buffAutoClick = json.value("buffAutoClick", 0);
  info.buffDoubleHand = json.value("buffDoubleHand", 0);
  info.buff2XKcal = json.value("buff2XKcal", 0);
}

void CountComponent::SaveInfo() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetObject(Constant::Setting::CountInfo, info);
  setting->Save();
}

}  // namespace gobble
