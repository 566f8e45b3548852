#pragma once
// The player's calendar: when the game was last left with kcal sold, when it was first opened
// on this device and how many times it has been opened (this run included). The three values
// persist as "Setting.Time.Last", "Setting.Time.FirstOpen" (time texts "dd.MM.yyyy HH.mm.ss")
// and "Setting.Game.OpenCount"; each Init operation of launch stores its value and writes it
// back at once.
//
// "Now" is the wall clock the application attaches (a pinned or scripted one in tests and
// headless runs); without one it is the system clock.
//
// The play-time milestones, the tap counting and the interstitial pacing come with the ads
// and pacing work.
#include "platform/engine/WallClock.h"
#include "platform/framework/ServiceComponent.h"

#include <cstdint>

namespace gobble {

class TimeComponent : public platform::ServiceComponent {
 public:
  // Not owned; it must outlive this component or be detached with nullptr.
  void SetWallClock(const platform::WallClock* clock) { wallClock = clock; }
  platform::WallTime Now() const;

  // Store the time, write its key and save.
  void InitLastTime(platform::WallTime time);
  void InitFirstOpenTime(platform::WallTime time);
  // `count` is the stored count (0 when none): the open count becomes count + 1, written and
  // saved.
  void InitGameOpenCount(int32_t count);

  platform::WallTime GetLastTime() const { return lastTime; }
  platform::WallTime GetFirstOpenTime() const { return firstOpenTime; }
  int32_t GetGameOpenCount() const { return gameOpenCount; }
  // True during the very first run on this device.
  bool IsFirstEnter() const { return gameOpenCount == 1; }

  void Shutdown() override { wallClock = nullptr; }

 private:
  void SaveTime(const char* key, platform::WallTime time);

  const platform::WallClock* wallClock = nullptr;
  platform::WallTime lastTime{};
  platform::WallTime firstOpenTime{};
  int32_t gameOpenCount = 0;
};

}  // namespace gobble
