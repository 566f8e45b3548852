#include "platform/engine/WallClock.h"

#include <gtest/gtest.h>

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
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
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
  ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  const std::optional<WallTime> parsed = ParseClockTime(GetParam());
  ASSERT_TRUE(parsed.has_value()) << GetParam();
  EXPECT_EQ(FormatClockTime(*parsed), GetParam());
}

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

class ClockTextRejectTest : public testing::TestWithParam<std::string> {};

TEST_P(ClockTextRejectTest, RejectsAnythingButTheExactFormat) {
  EXPECT_EQ(ParseClockTime(GetParam()), std::nullopt) << GetParam();
}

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

TEST(ManualWallClockTest, MovesOnlyWhenToldAndAlsoBackwards) {
  const WallTime start = FromEpoch(1700000000);
  ManualWallClock clock(start);
  EXPECT_EQ(clock.Now(), start);
  EXPECT_EQ(clock.Now(), start);
  clock.Advance(hours(26));
  EXPECT_EQ(clock.Now(), start + hours(26));
  clock.Advance(std::chrono::duration<double>(-0.5));
  EXPECT_EQ(clock.Now(), start + hours(26) - milliseconds(500));
  clock.Advance(-hours(48));  // the player set the phone's date back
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
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

}  // namespace
}  // namespace platform
