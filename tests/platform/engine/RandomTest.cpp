/*
 * Checks a seeded random generator in two ways: fixed seeds must reproduce exact recorded outputs,
 * and long runs must stay in range and spread evenly. The generators are seeded with constants, so
 * even the statistical checks see the same draws on each run and do not fail by chance. The shared
 * default instance is reseeded first and then compared draw by draw with a local generator.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace platform {
namespace {

// Reference values of the PCG32 generator (default increment) for these seeds, worked out
// independently of this code: a change of engine or of the range mapping breaks replays of
// recorded sessions, so it must show up here.
TEST(RandomTest, ASeedGivesTheSameSequenceOnEveryPlatform) {
  Random random(42);
  const std::vector<uint32_t> expected = {3270867926u, 1795671209u, 1924641435u, 1143034755u,
                                          4121910957u};
  for (uint32_t value : expected) EXPECT_EQ(random.NextUInt32(), value);

  // Reseeding replays the raw values checked above, so the dice test the mapping alone. They fit
  // scaling by multiplication, not modulo: 3270867926 * 6 / 2^32 is 4.57, giving 1 + 4 = 5, where
  // modulo 6 would give 3.
  random.Seed(42);
  const std::vector<int> dice = {5, 3, 3, 2, 6, 3, 5, 6, 3, 6};
  for (int value : dice) EXPECT_EQ(random.Range(1, 6), value);

  Random offsets(2024);
  const std::vector<int> expectedOffsets = {15, -37, 80, 75, 41, -77, -35, 76};
  for (int value : expectedOffsets) EXPECT_EQ(offsets.Range(-100, 99), value);

  Random values(7);
  EXPECT_FLOAT_EQ(values.Value(), 0.29650163650512695f);
  EXPECT_FLOAT_EQ(values.Value(), 0.9781919121742249f);
  EXPECT_FLOAT_EQ(values.Value(), 0.40990549325942993f);
}

TEST(RandomTest, ReseedingRestartsTheSequenceAndSeedsDiffer) {
  Random a(1);
  Random b(2);
  std::vector<uint32_t> first;
  for (int i = 0; i < 8; ++i) first.push_back(a.NextUInt32());
  a.Seed(1);
  int same = 0;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(a.NextUInt32(), first[static_cast<size_t>(i)]);
    if (b.NextUInt32() == first[static_cast<size_t>(i)]) ++same;
  }
  EXPECT_EQ(same, 0);
}

TEST(RandomTest, TheDefaultInstanceCanBeReseeded) {
  Random::Default().Seed(99);
  Random reference(99);
  // The two operands draw from separate generators, so their evaluation order does not matter.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Default().Range(0, 1000), reference.Range(0, 1000));
}

// a and b go to Range() as given; lo and hi are the smallest and largest result allowed.
struct IntRangeCase {
  int a;
  int b;
  int lo;
  int hi;
};

class IntRangeTest : public testing::TestWithParam<IntRangeCase> {};

TEST_P(IntRangeTest, StaysInsideAndReachesBothEnds) {
  const IntRangeCase& c = GetParam();
  Random random(12345);
  bool sawLo = false;
  bool sawHi = false;
  // The widest case has 200 values, so 20000 draws miss a given end with a chance of about e^-100.
  for (int i = 0; i < 20000; ++i) {
    const int v = random.Range(c.a, c.b);
    ASSERT_GE(v, c.lo);
    ASSERT_LE(v, c.hi);
    sawLo = sawLo || v == c.lo;
    sawHi = sawHi || v == c.hi;
  }
  EXPECT_TRUE(sawLo);
  EXPECT_TRUE(sawHi);
}

INSTANTIATE_TEST_SUITE_P(Ranges, IntRangeTest,
                         testing::Values(IntRangeCase{0, 1, 0, 1}, IntRangeCase{-100, 99, -100, 99},
                                         IntRangeCase{5, 5, 5, 5},
                                         IntRangeCase{3, -3, -3, 3},  // swapped bounds
                                         IntRangeCase{INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX},
                                         IntRangeCase{INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 2}));

TEST(RandomTest, TheWholeIntRangeWorks) {
  Random random(3);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 100; ++i) {
    // This span holds 2^32 values, one more than a uint32_t can represent: a 32-bit hi - lo + 1
    // wraps to zero.
    const int v = random.Range(INT_MIN, INT_MAX);
    negative = negative || v < 0;
    positive = positive || v > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

TEST(RandomTest, IntegersAreUniform) {
  Random random(777);
  std::map<int, int> counts;
  constexpr int kDraws = 70000;
  for (int i = 0; i < kDraws; ++i) ++counts[random.Range(0, 6)];
  // The loop below visits just the values that were drawn, so a missing one has to be caught here.
  ASSERT_EQ(counts.size(), 7u);
  // The expected count is 10000 with a standard deviation of about 93, so 400 allows a little over
  // four deviations.
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, kDraws / 7, 400) << value;
}

TEST(RandomTest, FloatsStayInTheirRange) {
  Random random(5);
  double sum = 0.0;
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 100000; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    sum += v;
  }
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);

  for (int i = 0; i < 10000; ++i) {
    // Unlike Value(), a float range may return its upper end: scaling a number just below 1 can
    // round up to it.
    const float d = random.Range(0.3f, 0.5f);
    ASSERT_GE(d, 0.3f);
    ASSERT_LE(d, 0.5f);
    const float swapped = random.Range(0.95f, 0.8f);
    ASSERT_GE(swapped, 0.8f);
    ASSERT_LE(swapped, 0.95f);
  }
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace platform
