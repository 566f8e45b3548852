#include "platform/engine/WallClock.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/engine/Log.h"

namespace platform {
namespace {

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads `count` ASCII digits at `pos`; -1 when any of them is not one.
int Digits(std::string_view text, size_t pos, size_t count) {
  int value = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

WallTime SystemWallClock::Now() const {
  return std::chrono::system_clock::now();
}

WallTime EarliestWallTime() {
  return WallTime{std::chrono::seconds{-2240524800LL}};  // 01.01.1899 00.00.00 UTC
}

WallTime LatestWallTime() {
  return WallTime{std::chrono::seconds{6911049600LL - 1}};  // 31.12.2188 23.59.59 UTC
}

WallTime MoveWallTime(WallTime from, std::chrono::duration<double> amount) {
  // In double first: the cast of a step past the 64-bit range would be undefined.
  using Ticks = std::chrono::duration<double, WallTime::period>;
  const double ticks = std::chrono::duration_cast<Ticks>(amount).count();
  if (std::isnan(ticks)) return from;
  const double to = static_cast<double>(from.time_since_epoch().count()) + ticks;
  if (to >= static_cast<double>(LatestWallTime().time_since_epoch().count()))
    return std::max(from, LatestWallTime());
  if (to <= static_cast<double>(EarliestWallTime().time_since_epoch().count()))
    return std::min(from, EarliestWallTime());
  return from + WallTime::duration(static_cast<WallTime::rep>(ticks));
}

void ManualWallClock::Advance(std::chrono::duration<double> amount) {
  now_ = MoveWallTime(now_, amount);
}

std::string FormatClockTime(WallTime time) {
  // floor, not time_point_cast: a time before 1970 must not round up into the next second.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
  const std::time_t t = static_cast<std::time_t>(seconds.time_since_epoch().count());
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) {
    Log::Warning("Wall time {} s since 1970 has no local calendar time", static_cast<long long>(t));
    return {};
  }
  return fmt::format("{:02}.{:02}.{:04} {:02}.{:02}.{:02}", local.tm_mday, local.tm_mon + 1,
                     local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<WallTime> ParseClockTime(std::string_view text, std::string* why) {
  // dd.MM.yyyy HH.mm.ss
  // 0123456789012345678
  if (text.size() != 19) return std::nullopt;
  if (text[2] != '.' || text[5] != '.' || text[10] != ' ' || text[13] != '.' || text[16] != '.')
    return std::nullopt;
  const int day = Digits(text, 0, 2);
  const int month = Digits(text, 3, 2);
  const int year = Digits(text, 6, 4);
  const int hour = Digits(text, 11, 2);
  const int minute = Digits(text, 14, 2);
  const int second = Digits(text, 17, 2);
  if (day < 0 || month < 0 || year < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour > 23 || minute > 59 || second > 59)
    return std::nullopt;

  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;  // let the C library decide whether daylight-saving time applies
  // mktime returns -1 both on failure and for 31.12.1969 23.59.59 UTC; it only fills in the
  // weekday when it succeeds, which tells the two apart.
  local.tm_wday = -1;
  const std::time_t t = std::mktime(&local);
  if (local.tm_wday == -1) return std::nullopt;
  // Seconds past the clock's range would wrap round when they become nanoseconds.
  const auto earliest = std::chrono::floor<std::chrono::seconds>(EarliestWallTime());
  const auto latest = std::chrono::floor<std::chrono::seconds>(LatestWallTime());
  if (t < earliest.time_since_epoch().count() || t > latest.time_since_epoch().count()) {
    if (why != nullptr)
      *why = fmt::format("the clock holds times from {} to {} only", FormatClockTime(earliest),
                         FormatClockTime(latest));
    return std::nullopt;
  }
  return WallTime{std::chrono::duration_cast<WallTime::duration>(std::chrono::seconds{t})};
}

}  // namespace platform
