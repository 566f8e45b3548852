#pragma once
// Keyframed values and their sampling, shared by the 3D clips and the 2D rigs.
//
// A key list is kept sorted by time. Sampling before the first key gives the first value,
// after the last key the last value, and in between interpolates the two keys around the
// time: linearly for numbers and vectors, spherically (the shorter way round) for rotations.
// Two keys at the same time make a step: the later one wins from that time on.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <vector>

namespace platform {

template <class T>
struct Keyframe {
  float time = 0.0f;
  T value{};
};

inline float InterpolateKey(float a, float b, float u) {
  return a + (b - a) * u;
}
inline glm::vec2 InterpolateKey(const glm::vec2& a, const glm::vec2& b, float u) {
  return a + (b - a) * u;
}
inline glm::vec3 InterpolateKey(const glm::vec3& a, const glm::vec3& b, float u) {
  return a + (b - a) * u;
}
inline glm::quat InterpolateKey(const glm::quat& a, const glm::quat& b, float u) {
  // glm::slerp takes the shorter arc and falls back to a linear blend for nearly equal keys.
  return glm::normalize(glm::slerp(a, b, u));
}

// The value of a sorted, non-empty key list at `time`.
template <class T>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float time) {
  if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe<T>& k) { return t < k.time; });
  auto prev = next - 1;
  const float span = next->time - prev->time;
  const float u = span > 0.0f ? (time - prev->time) / span : 1.0f;
  return InterpolateKey(prev->value, next->value, u);
}

template <class T>
void SortKeys(std::vector<Keyframe<T>>& keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
}

}  // namespace platform
