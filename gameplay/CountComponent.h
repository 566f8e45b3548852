#pragma once
// Life-time counters of the ad rewards that analytics follow, persisted as one JSON record
// under "Setting.CountInfo". Set at launch from the store; the counting operations come with
// the ads and analytics work.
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
  // Writes "Setting.CountInfo" and saves the store.
  void SaveInfo();

 private:
  CountInfo info;
};

}  // namespace gobble
