#pragma once
// The player's calendar and the pacing of interstitial ads.
//
// Calendar: when the game was last left with kcal sold, when it was first opened on this
// device and how many times it has been opened (this run included), persisted as
// "Setting.Time.Last", "Setting.Time.FirstOpen" (time texts "dd.MM.yyyy HH.mm.ss") and
// "Setting.Game.OpenCount"; each Init operation of launch stores its value and saves at once.
//
// Pacing: currentAdSeconds counts scaled play time (it stands still during ads); at a
// natural break PlayTimeFlowAds asks for the "Int_GameFlow" interstitial once more than
// playInterstitialAdInterval (20 s) has passed, and restarts the count whatever the ad does.
//
// First run only: "Time_flow" at 15, 30, 60, 120 and 150 s of game time, and
// "ClickScreenCount_GreaterThan_num" for each of the first five taps.
//
// Offline income: OpenOfflineKcalForm offers, once per run and never on the first run, the
// kcal earned since the last sale (minutes away, fractions included, times the offline rate of
// the hero's offline-income level, truncated) through OfflineKcalForm. A clock set back
// before the last sale offers nothing and logs one Warning; a clock set far forward gives at
// most the largest 64-bit amount.
//
// Clock changes: "now" is the wall clock the application attaches (pinned or scripted in
// tests; without one the system clock). A clock set back never moves the last-sale time
// backwards (so the same hours cannot be earned twice) and is logged; GetOpenDay stays
// within the 32-bit range however far the clock moves.
#include "pacing/PlayProbe.h"
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/WallClock.h"
#include "platform/framework/ServiceComponent.h"

#include <cstdint>
#include <memory>

namespace gobble {

class TimeComponent : public platform::ServiceComponent {
 public:
  static constexpr float kPlayInterstitialAdInterval = 20.0f;
  static constexpr double kIntervalInitDelaySeconds = 2.0;
  static constexpr int kCountedTaps = 5;

  // Not owned; it must outlive this component or be detached with nullptr.
  void SetWallClock(const platform::WallClock* clock) { wallClock = clock; }
  platform::WallTime Now() const;
  void SetPlayProbe(std::shared_ptr<const PlayProbe> value) {
    probe = value != nullptr ? std::move(value) : PlayProbe::Default();
  }

  void Start() override;
  void Update(float elapsed, float realElapsed) override;
  void Shutdown() override;

  // Store the time, write its key and save.
  void InitLastTime(platform::WallTime time);
  void InitFirstOpenTime(platform::WallTime time);
  // `count` is the stored count (0 when none): the open count becomes count + 1, written and
  // saved; on the first run the play-time milestones start.
  void InitGameOpenCount(int32_t count);
  // The moment of a sale: lastTime = now, saved.
  void UpdateLasTime();

  platform::WallTime GetLastTime() const { return lastTime; }
  platform::WallTime GetFirstOpenTime() const { return firstOpenTime; }
  int32_t GetGameOpenCount() const { return gameOpenCount; }
  // True during the very first run on this device.
  bool IsFirstEnter() const { return gameOpenCount == 1; }
  bool IsFirstDay() const { return GetOpenDay() == 0; }
  // Whole days since the first open, truncated toward zero (negative for a clock set before
  // it), clamped to the 32-bit range.
  int32_t GetOpenDay() const;

  // More than the interval has passed since the last ad and the current food id is above 3.
  bool IsCouldPlayAds() const;
  void PlayTimeFlowAds();
  void ZeroCurrentAdSeconds() { currentAdSeconds = 0.0f; }
  void InitPlayInterstitialAdInterval() {
    playInterstitialAdInterval = kPlayInterstitialAdInterval;
  }

  float GetCurrentAdSeconds() const { return currentAdSeconds; }
  // For tests and the debug console: put the pacing clock at a given value.
  void SetCurrentAdSeconds(float seconds) { currentAdSeconds = seconds; }
  float GetPlayInterstitialAdInterval() const { return playInterstitialAdInterval; }
  int32_t GetPlayInterstitialAdCount() const { return playInterstitialAdCount; }
  int32_t GetClickScreenCount() const { return clickScreenCount; }
  bool IsOpenedForm() const { return isOpenedForm; }
  void SetIsOpenedForm(bool on) { isOpenedForm = on; }
  bool IsTimeFlow() const { return isTimeFlow; }
  void SetIsTimeFlow(bool on) { isTimeFlow = on; }

  // Offers the kcal earned while away (see above); later calls in the same run do nothing.
  void OpenOfflineKcalForm();
  // minutes × rate truncated toward zero, 0 for a negative or not-a-number product, the
  // largest 64-bit value for anything above it.
  static int64_t OfflineAmount(double minutes, double ratePerMinute);
  // What this run's offer found: whether it opened the form, the minutes away and the amount.
  struct OfflineOffer {
    bool opened = false;
    double minutes = 0.0;
    int64_t amount = 0;
  };
  const OfflineOffer& GetOfflineOffer() const { return offlineOffer; }

 private:
  void SaveTime(const char* key, platform::WallTime time);
  platform::Task<> TimeFlowMilestone(platform::CancellationToken token, int seconds);
  platform::Task<> InitIntervalLater(platform::CancellationToken token);

  const platform::WallClock* wallClock = nullptr;
  std::shared_ptr<const PlayProbe> probe = PlayProbe::Default();
  platform::WallTime lastTime{};
  platform::WallTime firstOpenTime{};
  int32_t gameOpenCount = 0;
  bool isOpenedForm = false;
  int32_t clickScreenCount = 0;
  int32_t playInterstitialAdCount = 0;
  float playInterstitialAdInterval = kPlayInterstitialAdInterval;
  float currentAdSeconds = 0.0f;
  bool isTimeFlow = false;
  OfflineOffer offlineOffer;
  mutable bool warnedClockBack = false;
  platform::CancellationSource cts;
};

}  // namespace gobble
