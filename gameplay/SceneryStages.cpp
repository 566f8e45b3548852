#include "gameplay/SceneryStages.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gobble {

namespace {

// Fades in from `inStart` to `inEnd` and out from `outStart` to `outEnd` (levels). A layer
// with inEnd <= 0 is there from the start; outStart >= 99 never leaves.
struct Range {
  float inStart, inEnd, outStart, outEnd;
};

constexpr std::array<Range, static_cast<size_t>(SceneryLayer::Count)> kRanges{{
    {-1.0f, 0.0f, 1.9f, 2.3f},    // Room: the start, until about 100 kcal
    {1.8f, 2.1f, 2.9f, 3.3f},     // House: a hundred to about 2,000 kcal
    {2.3f, 2.7f, 5.8f, 6.3f},     // Town: a few hundred to about a million kcal
    {4.4f, 4.9f, 7.0f, 7.5f},     // Fields: 30,000 to 20 million kcal
    {4.3f, 4.8f, 6.9f, 7.5f},     // Clouds: 30,000 to 20 million kcal
    {5.7f, 6.2f, 7.3f, 7.8f},     // Mountains: a million to 50 million kcal
    {7.0f, 7.9f, 99.0f, 100.0f},  // Stars: from 10 million kcal on
}};

float SmoothStep(float edge0, float edge1, float x) {
  if (edge1 <= edge0) return x >= edge1 ? 1.0f : 0.0f;
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float SceneryStages::Level(int64_t kcal) {
  if (kcal <= 0) return 0.0f;
  return static_cast<float>(std::log10(1.0 + static_cast<double>(kcal)));
}

float SceneryStages::Weight(SceneryLayer layer, float level) {
  const auto index = static_cast<size_t>(layer);
  if (index >= kRanges.size() || !std::isfinite(level)) return 0.0f;
  const Range& r = kRanges[index];
  const float in = r.inEnd <= 0.0f ? 1.0f : SmoothStep(r.inStart, r.inEnd, level);
  const float out = 1.0f - SmoothStep(r.outStart, r.outEnd, level);
  return std::clamp(std::min(in, out), 0.0f, 1.0f);
}

float SceneryStages::GroundRadiusRatio(float level) {
  // Piecewise linear in log10(ratio): flat until 7, the curve by 8, outgrown at 10.
  const float flat = std::log10(600.0f);
  const float curve = std::log10(1.5f);
  const float small = std::log10(0.45f);
  float exponent = flat;
  if (!std::isfinite(level) || level <= 7.0f) {
    exponent = flat;
  } else if (level <= 8.0f) {
    exponent = flat + (curve - flat) * (level - 7.0f);
  } else {
    exponent = curve + (small - curve) * std::min((level - 8.0f) / 2.0f, 1.0f);
  }
  return std::pow(10.0f, exponent);
}

float SceneryStages::GroundRadius(float level, float distance, float height, float farClip) {
  const float d = std::max(distance, 1.0f);
  float radius = GroundRadiusRatio(level) * d;
  // Seen from `height`, a sphere's horizon lies sqrt(2 R h) away (for R much larger than h).
  const float reach = 0.8f * std::max(farClip, d);
  const float h = std::max(height, 0.01f);
  radius = std::min(radius, reach * reach / (2.0f * h));
  return std::max(radius, 0.05f * d);
}

float SceneryStages::PlanetShare(float level) {
  return SmoothStep(7.0f, 8.0f, level);
}

}  // namespace gobble
