// The growth curves: body shape, scale, camera distance and pitch, and sky colours, at the
// points where the ranges meet and at the ends.
#include "gameplay/KcalComponent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using gobble::KcalComponent;

// The curves are static functions of the kcal alone, so these tests need no booted game. They
// build on each other: the kcal gives the scale, the scale gives the camera distance, and the
// distance sets how far the sky has blended. A change to the scale therefore moves the distance
// and sky expectations too.
struct ScalePoint {
  int64_t kcal;
  float scale;
  // Absolute, and wider for the largest scales, whose expected values are written to one decimal.
  float tolerance;
};

class ScaleCurve : public ::testing::TestWithParam<ScalePoint> {};

TEST_P(ScaleCurve, KeepsItsStepsAtTheRangeBounds) {
  const ScalePoint p = GetParam();
  const glm::vec3 scale = KcalComponent::GetScale(p.kcal);
  EXPECT_NEAR(scale.x, p.scale, p.tolerance) << p.kcal;
  EXPECT_EQ(scale.x, scale.y);
  EXPECT_EQ(scale.x, scale.z);
  // Scale 1 at 0 kcal puts the camera at 7, scale 2 at 30 kcal at 12.
  EXPECT_FLOAT_EQ(KcalComponent::GetCameraDistance(p.kcal), scale.x * 5.0f + 2.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, ScaleCurve,
    ::testing::Values(ScalePoint{0, 1.0f, 1e-6f}, ScalePoint{30, 2.0f, 1e-6f},
                      ScalePoint{4999, 13.909f, 1e-3f}, ScalePoint{5000, 14.028f, 1e-3f},
                      ScalePoint{49999, 44.360f, 1e-3f}, ScalePoint{50000, 41.943f, 1e-3f},
                      ScalePoint{99999999, 1827.3f, 0.1f}, ScalePoint{100000000, 1828.9f, 0.1f}));

TEST(GrowthCurve, StepsDownAtEachBoundFromFiftyThousand) {
  // The drop is expected: 49999 kcal gives about 44.36 and 50000 only 41.94. The bound at 5000 is
  // left out because the scale still rises there.
  for (int64_t bound : {50000LL, 500000LL, 5000000LL, 50000000LL})
    EXPECT_LT(KcalComponent::GetScale(bound).x, KcalComponent::GetScale(bound - 1).x) << bound;
}

TEST(GrowthCurve, BlendShapeAndPitch) {
  struct Case {
    int64_t kcal;
    float shape;
    float pitch;
  };
  // Up to 20 kcal the shape fits three per kcal, then 60 + kcal / 2: 21 gives 70.5 and 80 reaches
  // 100. A pitch of 0 marks a row whose pitch is not checked.
  const Case cases[] = {{0, 0.0f, 2.0f},      {20, 60.0f, 0.0f},       {21, 70.5f, 0.0f},
                        {30, 75.0f, 4.0f},    {80, 100.0f, 0.0f},      {270, 100.0f, 8.0f},
                        {480, 100.0f, 10.0f}, {1000000, 100.0f, 10.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(KcalComponent::GetBlendShape(c.kcal), c.shape) << c.kcal;
    if (c.pitch > 0.0f) {
      EXPECT_FLOAT_EQ(KcalComponent::GetCameraRotX(c.kcal), c.pitch) << c.kcal;
    }
  }
  EXPECT_FLOAT_EQ(KcalComponent::GetCameraDistance(0), 7.0f);
  // Three times a stock below -3.07e18 does not fit in 64 bits: the shape is worked in floats.
  EXPECT_FLOAT_EQ(KcalComponent::GetBlendShape(std::numeric_limits<int64_t>::min()),
                  3.0f * static_cast<float>(std::numeric_limits<int64_t>::min()));
}

TEST(GrowthCurve, SkyBlendsFromNearToFarColours) {
  // At 0 kcal the distance is 7, short of the 8 where blending begins, so the near colours come
  // back unmixed.
  const auto [nearFirst, nearSecond] = KcalComponent::GetSkyboxColor(0);
  EXPECT_EQ(nearFirst, glm::vec4(0.0f, 0.08f, 0.37f, 1.0f));
  EXPECT_EQ(nearSecond, glm::vec4(0.69f, 0.91f, 1.0f, 1.0f));

  // Exact equality at so large a stock shows that the blend stops at the far colours and does not
  // run past them.
  const auto [farFirst, farSecond] = KcalComponent::GetSkyboxColor(int64_t{1} << 62);
  EXPECT_EQ(farFirst, glm::vec4(0.0f, 0.002f, 0.01f, 1.0f));
  EXPECT_EQ(farSecond, glm::vec4(0.005f, 0.0f, 0.33f, 1.0f));

  // Half-way in distance (d = 1504) is half-way in colour.
  int64_t kcal = 0;
  while (KcalComponent::GetCameraDistance(kcal) < 1504.0f) kcal += 1000;
  // The blend spans distances 8 to 3000, so 1504 gives 1496 / 2992 = 0.5. It is worked out again
  // from the kcal found, since steps of 1000 can overshoot 1504 a little.
  const float t = (KcalComponent::GetCameraDistance(kcal) - 8.0f) / 2992.0f;
  const auto [midFirst, midSecond] = KcalComponent::GetSkyboxColor(kcal);
  EXPECT_NEAR(t, 0.5f, 0.01f);
  EXPECT_NEAR(midFirst.b, 0.37f + (0.01f - 0.37f) * t, 1e-4f);
  EXPECT_NEAR(midSecond.r, 0.69f + (0.005f - 0.69f) * t, 1e-4f);
  EXPECT_EQ(midSecond.a, 1.0f);
}

}  // namespace
