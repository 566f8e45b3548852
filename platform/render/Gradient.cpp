#include "platform/render/Gradient.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

float Sanitize(float v, float lo, float hi) {
  if (!std::isfinite(v)) return lo;
  return std::clamp(v, lo, hi);
}

// Value of a sorted key list at t: keys hold `Value` fields reached through `get`.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get) {
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  size_t i = 1;
  while (keys[i].time < t) ++i;
  const Key& a = keys[i - 1];
  const Key& b = keys[i];
  // Fixed: each key's value covers the stretch up to it.
  if (mode == GradientMode::Fixed) return get(b);
  const float span = b.time - a.time;
  const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
  return get(a) + (get(b) - get(a)) * f;
}

}  // namespace

Gradient::Gradient(const glm::vec4& from, const glm::vec4& to) {
  SetKeys({{glm::vec3(from), 0.0f}, {glm::vec3(to), 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
  for (auto& k : colorKeys) {
    k.time = Sanitize(k.time, 0.0f, 1.0f);
    for (int c = 0; c < 3; ++c) k.color[c] = Sanitize(k.color[c], 0.0f, 1.0f);
  }
  for (auto& k : alphaKeys) {
    k.time = Sanitize(k.time, 0.0f, 1.0f);
    k.alpha = Sanitize(k.alpha, 0.0f, 1.0f);
  }
  // Stable: keys that share a time keep their given order, so a hard step can be written as
  // two keys at the same time.
  std::stable_sort(colorKeys.begin(), colorKeys.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

glm::vec4 Gradient::Evaluate(float t) const {
  t = Sanitize(t, 0.0f, 1.0f);
  glm::vec3 rgb(1.0f);
  float alpha = 1.0f;
  if (!colorKeys_.empty())
    rgb = Sample(colorKeys_, t, mode_, [](const GradientColorKey& k) { return k.color; });
  if (!alphaKeys_.empty())
    alpha = Sample(alphaKeys_, t, mode_, [](const GradientAlphaKey& k) { return k.alpha; });
  return glm::vec4(rgb, alpha);
}

}  // namespace platform
