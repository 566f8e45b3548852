#include "pacing/TimeComponent.h"

#include "ads/AdsComponent.h"
#include "ads/AdsPlacement.h"
#include "ads/AnalyticsFormat.h"
#include "core/GameEntry.h"
#include "core/MissionAnalytics.h"
#include "core/UIExtension.h"
#include "core/UIFormId.h"
#include "core/constant/Constant.h"
#include "gameplay/HeroComponent.h"
#include "pacing/OfflineKcalFormData.h"
#include "platform/engine/Log.h"
#include "platform/framework/SettingsStore.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>

namespace gobble {

platform::WallTime TimeComponent::Now() const {
  return wallClock != nullptr ? wallClock->Now() : std::chrono::system_clock::now();
}

void TimeComponent::Start() {
  InitIntervalLater(cts.Token()).Forget();
}

void TimeComponent::Shutdown() {
  cts.Cancel();
  wallClock = nullptr;
}

platform::Task<> TimeComponent::InitIntervalLater(platform::CancellationToken token) {
  (void)token;
  co_await platform::Delay(kIntervalInitDelaySeconds);
  InitPlayInterstitialAdInterval();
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
  if (gameOpenCount != 1) return;
  // Fire and forget: nothing cancels them but the end of the run.
  for (int seconds : {15, 30, 60, 120, 150}) TimeFlowMilestone(cts.Token(), seconds).Forget();
}

platform::Task<> TimeComponent::TimeFlowMilestone(platform::CancellationToken token, int seconds) {
  (void)token;
  co_await platform::Delay(seconds);
  if (MissionAnalytics* analytics = GameEntry::Analytics())
    analytics->MissionCustom("Time_flow",
                             {{"Second", std::to_string(seconds)},
                              {"Level", AnalyticsFormat::Level5(probe->ShowPlayerLevel())}});
}

void TimeComponent::UpdateLasTime() {
  const platform::WallTime now = Now();
  if (now < lastTime) {
    // The device clock went back. Keeping the later moment means the hours between cannot be
    // counted a second time once the clock is right again.
    platform::Log::Warning(
        "The clock reads {} but the last sale was at {}; the last sale time is kept.",
        platform::FormatClockTime(now), platform::FormatClockTime(lastTime));
    SaveTime(Constant::Setting::LastTime, lastTime);
    return;
  }
  lastTime = now;
  SaveTime(Constant::Setting::LastTime, lastTime);
}

int32_t TimeComponent::GetOpenDay() const {
  // Whole seconds of each moment first: the difference of two far-apart readings in the
  // clock's own ticks could overflow. Integer division truncates toward zero.
  using std::chrono::duration_cast;
  using std::chrono::seconds;
  const int64_t elapsed = duration_cast<seconds>(Now().time_since_epoch()).count() -
                          duration_cast<seconds>(firstOpenTime.time_since_epoch()).count();
  if (elapsed < 0 && !warnedClockBack) {
    warnedClockBack = true;
    platform::Log::Warning("The clock reads earlier than the first open of the game.");
  }
  const int64_t days = elapsed / 86400;
  return static_cast<int32_t>(std::clamp<int64_t>(days, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

bool TimeComponent::IsCouldPlayAds() const {
  return currentAdSeconds > playInterstitialAdInterval && probe->CurrentFoodId() > 3;
}

void TimeComponent::PlayTimeFlowAds() {
  if (!(currentAdSeconds > playInterstitialAdInterval)) return;
  currentAdSeconds = 0.0f;
  ++playInterstitialAdCount;
  AdsEventInfo info;
  info.Location = AdsPlacement::IntGameFlow;
  info.Level = gameOpenCount == 1 ? -playInterstitialAdCount : probe->ShowPlayerLevel();
  if (AdsComponent* ads = GameEntry::Ads())
    ads->OpenInterstitialAd(
        info, [](AdState) {}, true);
}

void TimeComponent::Update(float elapsed, float realElapsed) {
  (void)realElapsed;
  currentAdSeconds += elapsed;
  if (gameOpenCount != 1 || !probe->TouchEnter()) return;
  if (clickScreenCount < std::numeric_limits<int32_t>::max()) ++clickScreenCount;
  if (clickScreenCount > kCountedTaps) return;
  if (MissionAnalytics* analytics = GameEntry::Analytics())
    analytics->MissionCustom("ClickScreenCount_GreaterThan_num",
                             {{"Click", std::to_string(clickScreenCount)},
                              {"Level", AnalyticsFormat::Level5(probe->ShowPlayerLevel())}});
}

int64_t TimeComponent::OfflineAmount(double minutes, double ratePerMinute) {
  const double amount = minutes * ratePerMinute;
  if (!(amount > 0.0)) return 0;  // negative, zero or not a number
  // 2^63 is exactly representable; anything at or above it does not fit (and converting it
  // would be undefined), so it stops at the largest value.
  if (amount >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(amount);  // truncates toward zero
}

void TimeComponent::OpenOfflineKcalForm() {
  if (isOpenedForm) return;
  isOpenedForm = true;
  // Whole seconds of each moment first, as in GetOpenDay: far-apart readings stay exact.
  using std::chrono::duration_cast;
  using std::chrono::seconds;
  const int64_t away = duration_cast<seconds>(Now().time_since_epoch()).count() -
                       duration_cast<seconds>(lastTime.time_since_epoch()).count();
  const double minutes = static_cast<double>(away) / 60.0;
  offlineOffer.minutes = minutes;
  if (IsFirstEnter()) return;
  if (minutes < 0.0) {
    // A clock set back before the last sale: nothing was earned, and nothing is offered.
    platform::Log::Warning(
        "The clock reads {}, before the last sale at {}: no offline kcal are offered.",
        platform::FormatClockTime(Now()), platform::FormatClockTime(lastTime));
    return;
  }
  const HeroComponent* hero = GameEntry::Hero();
  if (hero == nullptr) {
    platform::Log::Warning("No hero profile: the offline kcal can not be reckoned.");
    return;
  }
  const double rate = hero->GetOfflineIncome(hero->GetLvOfflineIncome());
  offlineOffer.amount = OfflineAmount(minutes, rate);
  offlineOffer.opened = UIExtension::OpenUIForm(UIFormId::OfflineKcalForm,
                                                OfflineKcalFormData{offlineOffer.amount, minutes})
                            .has_value();
}

void TimeComponent::SaveTime(const char* key, platform::WallTime time) {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetString(key, platform::FormatClockTime(time));
  setting->Save();
}

}  // namespace gobble
