/*
 * Checks how a Gradient blends its separate colour and alpha keys, what it gives past its ends,
 * for NaN and without keys, and how Fixed mode steps.
 */
#include "platform/render/Gradient.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::Gradient;
using platform::GradientMode;

TEST(Gradient, EvaluatesBetweenAndBeyondItsKeys) {
  Gradient g;
  g.SetKeys({{{0, 0, 1}, 0.75f}, {{1, 0, 0}, 0.25f}},  // given out of order
            {{1.0f, 0.0f}, {0.0f, 1.0f}});
  struct Case {
    float t;
    glm::vec4 expected;
  };
  const Case cases[] = {
      {-1.0f, {1, 0, 0, 1}},  // clamped to 0: before the first colour key
      {0.25f, {1, 0, 0, 0.75f}}, {0.5f, {0.5f, 0, 0.5f, 0.5f}}, {0.75f, {0, 0, 1, 0.25f}},
      {1.0f, {0, 0, 1, 0}},      {std::nanf(""), {1, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    const glm::vec4 v = g.Evaluate(c.t);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(v[i], c.expected[i], 1e-5f) << "t=" << c.t << " i=" << i;
  }
  g.SetMode(GradientMode::Fixed);
  // Fixed takes the next key without blending: at 0.2, red from 0.25 and alpha 0 from 1.
  EXPECT_EQ(g.Evaluate(0.5f), glm::vec4(0, 0, 1, 0));
  EXPECT_EQ(g.Evaluate(0.2f), glm::vec4(1, 0, 0, 0));
  EXPECT_EQ(Gradient().Evaluate(0.3f), glm::vec4(1.0f));
}

}  // namespace
