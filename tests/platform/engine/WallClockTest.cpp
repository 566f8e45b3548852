#include "platform/engine/WallClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

namespace platform {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Pins the local time zone for one test; local calendar time depends on it.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // The old value is copied into a string because the pointer from getenv() may become invalid
    // once setenv() changes the variable.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    // Makes the C library read TZ again; local time conversions may otherwise keep using the
    // former zone.
    tzset();
  }
  // Runs as well when a failed ASSERT leaves the test early, so the pinned zone does not leak into
  // later tests.
  ~ScopedTimeZone() {
    if (previous_.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", previous_.c_str(), 1);
    }
    tzset();
  }

 private:
  std::string previous_;
};

WallTime FromEpoch(long long secondsSince1970) {
  return WallTime{seconds{secondsSince1970}};
}

class ClockTextRoundTripTest : public testing::TestWithParam<const char*> {};

TEST_P(ClockTextRoundTripTest, ParsesAndFormatsBackTheSameText) {
  // A POSIX rule that needs no zone database: one hour ahead of UTC (the sign is reversed), with
  // summer time from the last Sunday in March to the last Sunday in October.
  ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  const std::optional<WallTime> parsed = ParseClockTime(GetParam());
  ASSERT_TRUE(parsed.has_value()) << GetParam();
  EXPECT_EQ(FormatClockTime(*parsed), GetParam());
}

// The cases sit near edges. 2000 is a leap year, though 1900 is not. 00.59.59 on 01.01.1970 is one
// second before the epoch in this zone. July 2038 lies beyond a 32-bit time, and 01.30 on
// 27.10.2024 comes just before the hour that occurs twice.
INSTANTIATE_TEST_SUITE_P(Texts, ClockTextRoundTripTest,
                         testing::Values("01.01.2024 00.00.00", "29.02.2024 23.59.59",
                                         "29.02.2000 12.00.00", "31.12.1999 23.59.59",
                                         "01.01.1970 00.59.59", "15.07.2038 10.20.30",
                                         "27.10.2024 01.30.00", "01.01.1900 00.00.00"));

TEST(ClockTextTest, ReadsLocalTime) {
  ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  // Noon in summer in central Europe is 10:00 UTC; in winter, 11:00 UTC.
  EXPECT_EQ(ParseClockTime("01.07.2024 12.00.00"), FromEpoch(1719828000));
  EXPECT_EQ(ParseClockTime("15.01.2024 12.00.00"), FromEpoch(1705316400));
  EXPECT_EQ(FormatClockTime(FromEpoch(1719828000)), "01.07.2024 12.00.00");
}

// Rounding has to go down, not toward zero: -1 s plus 500 ms is -0.5 s, which truncation would
// turn into 0 and so into 01.01.1970.
TEST(ClockTextTest, FormattingDropsFractionsOfASecond) {
  ScopedTimeZone zone("UTC0");
  EXPECT_EQ(FormatClockTime(FromEpoch(1700000000) + milliseconds(999)), "14.11.2023 22.13.20");
  // Before 1970 too: the second that has begun, not the next one.
  EXPECT_EQ(FormatClockTime(FromEpoch(-1) + milliseconds(500)), "31.12.1969 23.59.59");
  const WallTime withFraction = FromEpoch(1700000000) + milliseconds(250);
  EXPECT_EQ(ParseClockTime(FormatClockTime(withFraction)), FromEpoch(1700000000));
}

TEST(ClockTextTest, ReadsTheSecondBeforeTheEpoch) {
  // mktime's error value is also this second's time: it must not be taken for a failure.
  ScopedTimeZone zone("UTC0");
  EXPECT_EQ(ParseClockTime("31.12.1969 23.59.59"), FromEpoch(-1));
}

// The parameter is a std::string because one case contains a zero byte. It has the right length of
// 19, and a C string would be cut off before that byte.
class ClockTextRejectTest : public testing::TestWithParam<std::string> {};

TEST_P(ClockTextRejectTest, RejectsAnythingButTheExactFormat) {
  EXPECT_EQ(ParseClockTime(GetParam()), std::nullopt) << GetParam();
}

// Besides wrong widths and separators, there are signs and spaces that the C number parsers
// accept, and dates that mktime() would quietly shift, such as 31.04 to 1 May.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClockTextRejectTest,
    testing::Values("", "01.01.2024", "1.01.2024 00.00.00", "01.1.2024 00.00.00",
                    "01.01.24 00.00.00", "01.01.2024 0.00.00", "01.01.2024 00.00.0",
                    "01/01/2024 00:00:00", "01.01.2024T00.00.00", "01.01.2024  00.00.00",
                    " 01.01.2024 00.00.00", "01.01.2024 00.00.00 ", "01.01.2024 00.00.00Z",
                    "0a.01.2024 00.00.00", "+1.01.2024 00.00.00", "01.01.-024 00.00.00",
                    "\xd9\xa1\xd9\xa1.01.2024 00.00.00",  // Arabic-Indic digits
                    std::string("01.01.2024 00.00.0\0", 19), "00.01.2024 00.00.00",
                    "32.01.2024 00.00.00", "31.04.2024 00.00.00", "29.02.2023 00.00.00",
                    "29.02.1900 00.00.00", "30.02.2024 00.00.00", "01.00.2024 00.00.00",
                    "01.13.2024 00.00.00", "01.01.0000 00.00.00", "01.01.2024 24.00.00",
                    "01.01.2024 23.60.00", "01.01.2024 23.59.60"));

// Nanoseconds since 1970 run out in April 2262: a later time (or one long before 1970) must be
// refused, not wrap round to a time in 1677 that reads as valid.
TEST(ClockTextTest, RefusesTimesTheClockCanNotHold) {
  ScopedTimeZone zone("UTC0");
  for (const char* text : {"12.04.2262 00.00.00", "01.01.2300 00.00.00", "31.12.9999 23.59.59",
                           "01.01.2189 00.00.00", "31.12.1898 23.59.59", "01.01.0001 00.00.00"}) {
    std::string why;
    EXPECT_EQ(ParseClockTime(text, &why), std::nullopt) << text;
    EXPECT_NE(why.find("the clock holds times from"), std::string::npos) << text << ": " << why;
  }
  // The last year of the range still reads, and back as the same text.
  for (const char* text : {"31.12.2188 23.59.59", "01.01.1899 00.00.00"}) {
    const auto time = ParseClockTime(text);
    ASSERT_TRUE(time.has_value()) << text;
    EXPECT_EQ(FormatClockTime(*time), text);
  }
  // Any two times the clock holds are apart by less than 64 bits of nanoseconds.
  EXPECT_GT((LatestWallTime() - EarliestWallTime()).count(), 0);
}

TEST(ManualWallClockTest, StopsAtTheEndsOfItsRangeInsteadOfWrapping) {
  for (const double step : {1e300, 1e12, 3.0e11}) {
    SCOPED_TRACE(step);
    ManualWallClock clock(FromEpoch(1700000000));
    clock.Advance(std::chrono::duration<double>(step));
    EXPECT_EQ(clock.Now(), LatestWallTime());
    clock.Advance(hours(1));  // a frame more at the end stays there
    EXPECT_EQ(clock.Now(), LatestWallTime());
    clock.Advance(std::chrono::duration<double>(-2.0 * step));
    EXPECT_EQ(clock.Now(), EarliestWallTime());
  }
  ManualWallClock clock(FromEpoch(5));
  clock.Advance(std::chrono::duration<double>(std::nan("")));
  EXPECT_EQ(clock.Now(), FromEpoch(5));
}

TEST(ManualWallClockTest, MovesOnlyWhenToldAndAlsoBackwards) {
  const WallTime start = FromEpoch(1700000000);
  ManualWallClock clock(start);
  EXPECT_EQ(clock.Now(), start);
  EXPECT_EQ(clock.Now(), start);
  clock.Advance(hours(26));
  EXPECT_EQ(clock.Now(), start + hours(26));
  // Advance() accepts fractions of a second and negative durations.
  clock.Advance(std::chrono::duration<double>(-0.5));
  EXPECT_EQ(clock.Now(), start + hours(26) - milliseconds(500));
  clock.Advance(-hours(48));  // the player set the phone's date back
  // 26 hours forward and 48 back leave the clock about 22 hours before its start.
  EXPECT_LT(clock.Now(), start);
  clock.Set(FromEpoch(0));
  EXPECT_EQ(clock.Now(), FromEpoch(0));

  const WallClock& asInterface = clock;
  EXPECT_EQ(asInterface.Now(), FromEpoch(0));
}

TEST(SystemWallClockTest, FollowsTheSystemClock) {
  SystemWallClock clock;
  const auto before = std::chrono::system_clock::now();
  const WallTime now = clock.Now();
  const auto after = std::chrono::system_clock::now();
  // Direct readings on both sides bracket the clock's own, so no tolerance is needed.
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

}  // namespace
}  // namespace platform
