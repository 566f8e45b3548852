// The scenery's stages: which layers show at each size, that some world always shows, and that
// the ground's horizon stays inside the camera's reach at every size the hero can reach.
#include "gameplay/KcalComponent.h"
#include "gameplay/SceneryStages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using gobble::SceneryLayer;
using gobble::SceneryStages;

constexpr std::array<SceneryLayer, 7> kLayers{
    SceneryLayer::Room,   SceneryLayer::House,     SceneryLayer::Town, SceneryLayer::Fields,
    SceneryLayer::Clouds, SceneryLayer::Mountains, SceneryLayer::Stars};

TEST(SceneryStages, EachGrowthPictureHasItsOwnWorld) {
  struct Case {
    int64_t kcal;
    std::vector<SceneryLayer> shown;  // fully there; every other layer is hidden
  };
  const Case cases[] = {
      {0, {SceneryLayer::Room}},
      {30, {SceneryLayer::Room}},
      {600, {SceneryLayer::House, SceneryLayer::Town}},
      {3000, {SceneryLayer::Town}},
      {300000, {SceneryLayer::Town, SceneryLayer::Fields, SceneryLayer::Clouds}},
      {3000000, {SceneryLayer::Fields, SceneryLayer::Clouds, SceneryLayer::Mountains}},
      {100000000, {SceneryLayer::Stars}},
      {10000000000, {SceneryLayer::Stars}},
      {std::numeric_limits<int64_t>::max(), {SceneryLayer::Stars}},
  };
  for (const Case& c : cases) {
    const float level = SceneryStages::Level(c.kcal);
    for (const SceneryLayer layer : kLayers) {
      const bool shown = std::find(c.shown.begin(), c.shown.end(), layer) != c.shown.end();
      EXPECT_FLOAT_EQ(SceneryStages::Weight(layer, level), shown ? 1.0f : 0.0f)
          << "layer " << static_cast<int>(layer) << " at kcal " << c.kcal;
    }
  }
}

TEST(SceneryStages, SomeWorldShowsAtEveryLevel) {
  // No gap between the ranges: at every level some layer shows at least half, and the weights
  // move smoothly (no jump of more than a few percent between close levels).
  for (float level = 0.0f; level <= 12.0f; level += 0.01f) {
    float best = 0.0f;
    for (const SceneryLayer layer : kLayers) {
      const float w = SceneryStages::Weight(layer, level);
      ASSERT_GE(w, 0.0f);
      ASSERT_LE(w, 1.0f);
      EXPECT_LT(std::fabs(SceneryStages::Weight(layer, level + 0.01f) - w), 0.05f) << level;
      best = std::max(best, w);
    }
    EXPECT_GE(best, 0.5f) << "an empty world at level " << level;
  }
  // Bad input gives no layer rather than a NaN weight.
  EXPECT_EQ(SceneryStages::Weight(SceneryLayer::Room, std::nanf("")), 0.0f);
  EXPECT_EQ(SceneryStages::Weight(SceneryLayer::Count, 1.0f), 0.0f);
  EXPECT_EQ(SceneryStages::Level(-5), 0.0f);
}

TEST(SceneryStages, TheHorizonStaysInsideTheCameraReach) {
  // The camera as the game places it (distance 5 x size + 2, aimed at the body's height, far
  // plane 40 distances away): while the ground is a lawn its horizon lies inside the far
  // plane, so the ground never ends short of it with sky beneath; later it curves into a
  // planet smaller than the camera distance.
  for (int64_t kcal = 0; kcal < 100000000000LL; kcal = kcal * 3 + 1) {
    const float d = gobble::KcalComponent::GetCameraDistance(kcal);
    const float pitch = gobble::KcalComponent::GetCameraRotX(kcal) * 3.14159265f / 180.0f;
    const float size = std::max((d - 2.0f) / 5.0f - 0.5f, 1.0f);
    const float height = size + d * std::sin(pitch);
    const float far = std::max(1000.0f, d * 40.0f);
    const float level = SceneryStages::Level(kcal);
    const float r = SceneryStages::GroundRadius(level, d, height, far);
    ASSERT_TRUE(std::isfinite(r)) << kcal;
    EXPECT_LE(std::sqrt(2.0f * r * height), far * 0.81f)
        << "the horizon is out of reach at kcal " << kcal;
    if (level < 7.0f) {
      EXPECT_GT(r, 100.0f * d) << "the lawn is curved at kcal " << kcal;
    } else if (level >= 8.0f) {
      EXPECT_LT(r, 2.0f * d) << "no planet at kcal " << kcal;
    }
  }
  // A broken camera still gives a usable ground.
  EXPECT_GT(SceneryStages::GroundRadius(1.0f, 0.0f, 0.0f, 0.0f), 0.0f);
}

}  // namespace
