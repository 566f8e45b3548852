#include "gameplay/CountComponent.h"

#include "core/GameEntry.h"
#include "core/MissionAnalytics.h"
#include "core/constant/Constant.h"
#include "pacing/TimeComponent.h"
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

void CountComponent::AddUnlockFoodWithAdsCount() {
  Count(info.unlockFoodWithAds, "UnlockFoodWithAdsCount_D0", "UnlockFoodWithAdsCount_All");
}
void CountComponent::AddBuffAutoClickCount() {
  Count(info.buffAutoClick, "BuffAutoClickCount_D0", "BuffAutoClickCount_All");
}
void CountComponent::AddBuffDoubleHandCount() {
  Count(info.buffDoubleHand, "BuffDoubleHandCount_D0", "BuffDoubleHandCount_All");
}
void CountComponent::AddBuff2XKcalCount() {
  Count(info.buff2XKcal, "Buff2XKcalCount_D0", "Buff2XKcalCount_All");
}

void CountComponent::Count(int32_t& counter, const char* firstDayEvent, const char* allTimeEvent) {
  ++counter;
  const platform::AnalyticsParams parameters{{"Count", counter}};
  MissionAnalytics& sdk = *GameEntry::Analytics();
  if (GameEntry::Time()->GetOpenDay() == 0) sdk.MissionCustom(firstDayEvent, parameters);
  sdk.MissionCustom(allTimeEvent, parameters);
  SaveInfo();
}

void CountComponent::SaveInfo() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetObject(Constant::Setting::CountInfo, info);
  setting->Save();
}

}  // namespace gobble
