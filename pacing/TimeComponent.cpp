#include "pacing/TimeComponent.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "platform/framework/SettingsStore.h"

#include <chrono>
#include <limits>

namespace gobble {

platform::WallTime TimeComponent::Now() const {
  return wallClock != nullptr ? wallClock->Now() : std::chrono::system_clock::now();
}

void TimeComponent::InitLastTime(platform::WallTime time) {
  lastTime = time;
  SaveTime(Constant::Setting::LastTime, lastTime);
}

void TimeComponent::InitFirstOpenTime(platform::WallTime time) {
  firstOpenTime = time;
  SaveTime(Constant::Setting::FirstOpenTime, firstOpenTime);
}

void TimeComponent::InitGameOpenCount(int32_t count) {
  // A count at the top of the range (only a damaged store could hold it) stays there rather
  // than wrapping round to a negative number of launches.
  gameOpenCount = count < std::numeric_limits<int32_t>::max() ? count + 1 : count;
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetInt(Constant::Setting::GameOpenCount, gameOpenCount);
  setting->Save();
}

void TimeComponent::SaveTime(const char* key, platform::WallTime time) {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetString(key, platform::FormatClockTime(time));
  setting->Save();
}

}  // namespace gobble
