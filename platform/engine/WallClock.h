#pragma once
// The wall clock: local calendar time for dates the game keeps (offline income, days since the
// first open). It is an interface so that tests, `--clock` and scripts can pin or move it,
// backwards too; nothing in the game reads the system clock directly.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using WallTime = std::chrono::system_clock::time_point;

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual WallTime Now() const = 0;
};

// The operating system's clock.
class SystemWallClock final : public WallClock {
 public:
  WallTime Now() const override;
};

// A clock that only moves when told to: set it, or advance it by any amount (negative
// amounts move it back, as when the player changes the phone's date). It stops at the
// earliest and latest times the clock can hold instead of wrapping round.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(WallTime start = WallTime{}) : now_(start) {}

  WallTime Now() const override { return now_; }
  void Set(WallTime time) { now_ = time; }
  void Advance(std::chrono::duration<double> amount);

 private:
  WallTime now_;
};

// The time text the game stores: "dd.MM.yyyy HH.mm.ss" in local time with ASCII digits.
// Fractions of a second are dropped (rounded towards the past). Returns an empty string when
// the time cannot be expressed as a local calendar time.
std::string FormatClockTime(WallTime time);

// Reads exactly "dd.MM.yyyy HH.mm.ss" (two-digit day, month, hour, minute, second, four-digit
// year 0001-9999, ASCII digits, nothing before or after) as local time. Anything else,
// including fields out of range (31.04., 29.02. of a common year, hour 24, minute 60), gives
// nullopt. A local time skipped by a daylight-saving change is moved forward by the gap, as
// the C library does. A time outside EarliestWallTime to LatestWallTime gives nullopt too, with
// the reason in `why` when given.
std::optional<WallTime> ParseClockTime(std::string_view text, std::string* why = nullptr);

// The earliest and latest times the wall clock holds: 1899 to 2188 (UTC). Nanoseconds since
// 1970 in 64 bits end in 2262, and the time between any two clock times (offline income,
// days since the first open) must fit in them too.
WallTime EarliestWallTime();
WallTime LatestWallTime();
// `from` moved by `amount`, stopping at the earliest and latest times instead of wrapping
// round; a time already outside them is not moved further out. NaN moves nothing.
WallTime MoveWallTime(WallTime from, std::chrono::duration<double> amount);

}  // namespace platform
