#pragma once
// Life-time counters of the ad rewards that analytics follow, persisted as one JSON record
// under "Setting.CountInfo". Set at launch from the store. Each Add operation counts one
// completed rewarded ad: it raises its counter, reports the new count ("Count") under the
// first-day name on open day 0 and always under the all-time name, then saves the record.
#include "platform/framework/ServiceComponent.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace gobble {

struct CountInfo {
  int32_t unlockFoodWithAds = 0;
  int32_t buffAutoClick = 0;
  int32_t buffDoubleHand = 0;
  int32_t buff2XKcal = 0;

  bool operator==(const CountInfo&) const = default;
};

// The record is a JSON object with the four integer members named as the fields above;
// a member missing from the text reads as 0.
void to_json(nlohmann::json& json, const CountInfo& info);
void from_json(const nlohmann::json& json, CountInfo& info);

class CountComponent : public platform::ServiceComponent {
 public:
  void InitInfo(const CountInfo& value) { info = value; }
  const CountInfo& GetInfo() const { return info; }
  void AddUnlockFoodWithAdsCount();
  void AddBuffAutoClickCount();
  void AddBuffDoubleHandCount();
  void AddBuff2XKcalCount();
  // Writes "Setting.CountInfo" and saves the store.
  void SaveInfo();

 private:
  void Count(int32_t& counter, const char* firstDayEvent, const char* allTimeEvent);

  CountInfo info;
};

}  // namespace gobble
