/*
 * Checks the helpers that turn numbers, colours and URL text from one form into another, with most
 * cases held in tables of inputs and exact results. The tests share no state and need no running
 * game, so they can run in any order. The rows concentrate on the edges: the integer limits,
 * signs, malformed text and bytes outside ASCII. Most loops use EXPECT, so one bad row does not
 * hide the rows after it.
 */
#include "core/utility/IntExtension.h"
#include "core/utility/LongExtension.h"
#include "core/utility/StringExtension.h"
#include "core/utility/WebUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

namespace gobble {
namespace {

TEST(LongExtension, RealsAndProductsStopAtTheSixtyFourBitLimits) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // Reals are cut toward zero, so -2.9 gives -2. 9223372036854775808.0 is 2^63, one above kMax,
  // and a plain cast of it would be undefined behaviour; -2^63 is exactly kMin and fits. NaN has
  // no nearest integer and gives 0.
  const std::pair<double, int64_t> reals[] = {{0.0, 0},
                                              {2.9, 2},
                                              {-2.9, -2},
                                              {9223372036854775808.0, kMax},
                                              {1e300, kMax},
                                              {-1e300, kMin},
                                              {-9223372036854775808.0, kMin},
                                              {std::nan(""), 0},
                                              {HUGE_VAL, kMax},
                                              {-HUGE_VAL, kMin}};
  for (const auto& [real, whole] : reals) EXPECT_EQ(LongExtension::FromReal(real), whole) << real;
  // 3.08e18 x 3 is 9.24e18, just over the limit of about 9.22e18, and the signs decide which limit
  // is returned. kMin x -1 is the special case: its true result, 2^63, is one more than kMax.
  const std::tuple<int64_t, int64_t, int64_t> products[] = {{3, 4, 12},
                                                            {-3080000000000000000, 3, kMin},
                                                            {3080000000000000000, 3, kMax},
                                                            {-3080000000000000000, -3, kMax},
                                                            {kMin, -1, kMax},
                                                            {kMax, 1, kMax}};
  for (const auto& [a, b, product] : products)
    EXPECT_EQ(LongExtension::SaturatingMul(a, b), product) << a << " x " << b;
}

// The shortened results keep the first three characters of the number's text, with the point
// placed where the thousands groups begin: 12345 keeps "123" and gives "12.3K", and 999999 drops a
// point that would come last. With the sign counted, "-999" is four characters long, so it already
// takes a K and becomes "-.99K".
TEST(LongExtension, ToSimpleString) {
  struct Case {
    int64_t value;
    const char* expected;
  };
  const Case cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1'000, "1.00K"},
      {1'999, "1.99K"},  // truncated, not rounded
      {12'345, "12.3K"},
      {999'999, "999K"},
      {1'000'000, "1.00M"},
      {10'000'000, "10.0M"},
      {123'456'789, "123M"},
      {1'234'567'890, "1.23B"},
      {99'999'999'999, "99.9B"},
      {999'999'999'999, "999B"},
      {1'000'000'000'000, "1.00T"},
      {12'345'678'901'234, "12.3T"},
      {123'456'789'012'345, "123T"},                // 15 digits: the last with a suffix
      {1'234'567'890'123'456, "1234567890123456"},  // 16 digits: shown in full
      {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
      // The minus sign counts as a character and takes a digit's place.
      {-1, "-1"},
      {-999, "-.99K"},
      {-1'234, "-1.2K"},
      {-12'345, "-12K"},
      {-99'999'999'999'999, "-99T"},
      {-999'999'999'999'999, "-999999999999999"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(LongExtension::ToSimpleString(c.value), c.expected);
}

TEST(IntExtension, ToLevelString) {
  struct Case {
    int level;
    const char* expected;
  };
  // Zeros pad the number's text on the left to five characters, sign included, so -7 becomes
  // "000-7". Longer numbers are not cut. The smallest int is listed because it has no positive
  // counterpart to negate into.
  const Case cases[] = {
      {7, "Level_00007"},      {0, "Level_00000"},
      {12'345, "Level_12345"}, {123'456, "Level_123456"},
      {-7, "Level_000-7"},     {std::numeric_limits<int>::min(), "Level_-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(IntExtension::ToLevelString(c.level), c.expected);
}

TEST(StringExtension, ToColorReadsHexAndNames) {
  struct Case {
    const char* text;
    glm::vec4 expected;
  };
  // A short form repeats each digit, so "#F80" reads as FF, 88, 00. Alpha is 1 unless a fourth
  // channel is given. Names ignore case, and "green" is the half-bright 0x80, not full green.
  const Case cases[] = {
      {"#70D6FF", {0x70 / 255.0f, 0xD6 / 255.0f, 1.0f, 1.0f}},
      {"#70d6ff80", {0x70 / 255.0f, 0xD6 / 255.0f, 1.0f, 0x80 / 255.0f}},
      {"#000000", {0.0f, 0.0f, 0.0f, 1.0f}},
      {"#F80", {1.0f, 0x88 / 255.0f, 0.0f, 1.0f}},
      {"#F808", {1.0f, 0x88 / 255.0f, 0.0f, 0x88 / 255.0f}},
      {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
      {"RED", {1.0f, 0.0f, 0.0f, 1.0f}},
      {"Orange", {1.0f, 0xA5 / 255.0f, 0.0f, 1.0f}},
      {"green", {0.0f, 0x80 / 255.0f, 0.0f, 1.0f}},
      {"grey", {0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto color = StringExtension::ToColor(c.text);
    // Stops before the empty optional would be dereferenced below.
    ASSERT_TRUE(color.has_value());
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ((*color)[i], c.expected[i]) << i;
  }
}

TEST(StringExtension, ToColorRefusesBadText) {
  // Only 3, 4, 6 or 8 digits may follow the "#". "#-12345" has six characters there, so the length
  // alone does not refuse it; the sign must be refused as a non-digit. Names must match whole, and
  // spaces are not trimmed.
  for (const char* text : {"", "#", "#12", "#12345", "#1234567", "#123456789", "#GGGGGG", "70D6FF",
                           "reddish", " red", "#70D6FF ", "#-12345"}) {
    EXPECT_FALSE(StringExtension::ToColor(text).has_value()) << "'" << text << "'";
  }
}

TEST(WebUtility, KnownVectors) {
  struct Case {
    const char* plain;
    const char* escaped;
  };
  // Each row is checked in both directions. A space becomes "%20" and not "+", and text outside
  // ASCII is escaped byte by byte in UTF-8, so "é" takes two sequences.
  const Case cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"Hello World!", "Hello%20World%21"},
      {"a+b/c?d&e=f#g", "a%2Bb%2Fc%3Fd%26e%3Df%23g"},
      {"100%", "100%25"},
      {"é", "%C3%A9"},
      {"汉字", "%E6%B1%89%E5%AD%97"},
      {"Rew_Form_BuffAutoClick", "Rew_Form_BuffAutoClick"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebUtility::EscapeString(c.plain), c.escaped);
    EXPECT_EQ(WebUtility::UnescapeString(c.escaped), c.plain);
  }
}

TEST(WebUtility, UnescapeLeavesMalformedSequencesAsTheyAre) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // A "%" without two hex digits after it is copied, and reading goes on at the very next
  // character. In "%%41" the first "%" stays and "%41" still becomes "A".
  const Case cases[] = {
      {"%c3%a9", "é"},     // lower-case hex is read too
      {"100%", "100%"},    // nothing follows
      {"%4", "%4"},        // one digit only
      {"%zz%41", "%zzA"},  // not hex, then a good one
      {"%%41", "%A"},      // a lone "%" before a good sequence
      {"a+b", "a+b"},      // "+" is not a space
      {"%2", "%2"},
  };
  for (const Case& c : cases) EXPECT_EQ(WebUtility::UnescapeString(c.text), c.expected) << c.text;
}

TEST(WebUtility, EveryByteRoundTrips) {
  std::string all;
  // The counter is an int because an 8-bit one would wrap at 255 and never end the loop. The zero
  // byte comes first, so handling the text as a C string would lose everything and fail the round
  // trip.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string escaped = WebUtility::EscapeString(all);
  for (char c : escaped) {
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                         c == '%';
    // Going through unsigned char prints a byte such as 0xC3 as 195 and not as a negative number.
    EXPECT_TRUE(allowed) << static_cast<int>(static_cast<unsigned char>(c));
  }
  EXPECT_EQ(WebUtility::UnescapeString(escaped), all);
}

}  // namespace
}  // namespace gobble
