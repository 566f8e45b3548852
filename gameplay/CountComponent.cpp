/*
 * Keeps four running counts and turns each increase into analytics events and a saved record. The
 * Add operations hand their counter and a pair of event names to Count, which raises, reports and
 * saves in that order. The JSON functions give the record its stored form.
 */
#include "gameplay/CountComponent.h"

#include "core/GameEntry.h"
#include "core/MissionAnalytics.h"
#include "core/constant/Constant.h"
#include "pacing/TimeComponent.h"
#include "platform/framework/SettingsStore.h"

#include <nlohmann/json.hpp>

namespace gobble {

// These names are the stored format: from_json looks up the same four, so a name changed only here
// would read back as 0.
void to_json(nlohmann::json& json, const CountInfo& info) {
  json = nlohmann::json{{"unlockFoodWithAds", info.unlockFoodWithAds},
                        {"buffAutoClick", info.buffAutoClick},
                        {"buffDoubleHand", info.buffDoubleHand},
                        {"buff2XKcal", info.buff2XKcal}};
}

namespace {

// One member as a count. A fractional number out of int32's range (a damaged file's 1e300)
// reads as 0: the JSON reader's cast to an integer would be undefined for it.
int32_t CountMember(const nlohmann::json& json, const char* name) {
  const auto it = json.is_object() ? json.find(name) : json.end();
  // A fraction in range is cut toward zero, so 3.7 reads as 3. Integers and missing members go on
  // to value() below.
  if (it != json.end() && it->is_number_float()) {
    const double d = it->get<double>();
    return platform::FractionFits<int32_t>(d) ? static_cast<int32_t>(d) : 0;
  }
  return json.value(name, 0);
}

}  // namespace

void from_json(const nlohmann::json& json, CountInfo& info) {
  info.unlockFoodWithAds = CountMember(json, "unlockFoodWithAds");
  info.buffAutoClick = CountMember(json, "buffAutoClick");
  info.buffDoubleHand = CountMember(json, "buffDoubleHand");
  info.buff2XKcal = CountMember(json, "buff2XKcal");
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

// The counter is a reference into info, so the raised value is the one SaveInfo writes. Raising
// comes first so that the report includes this ad: a counter at 0 reports Count 1.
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
