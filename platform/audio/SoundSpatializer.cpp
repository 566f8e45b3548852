#include "platform/audio/SoundSpatializer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

SpatialMix SoundSpatializer::Mix(glm::vec3 listener, glm::vec3 right, glm::vec3 source,
                                 float blend) {
  const float b = std::isfinite(blend) ? std::clamp(blend, 0.0f, 1.0f) : 0.0f;
  if (b == 0.0f) return {};
  const glm::vec3 offset = source - listener;
  const float distance = glm::length(offset);
  if (!std::isfinite(distance)) return {};
  const float rightLength = glm::length(right);
  const glm::vec3 ear = rightLength > 1e-6f && std::isfinite(rightLength)
                            ? right / rightLength
                            : glm::vec3(1.0f, 0.0f, 0.0f);
  const float attenuation = distance <= kReferenceDistance ? 1.0f : kReferenceDistance / distance;
  // Straight ahead, behind, above or on top of the listener is centre; fully sideways is
  // fully to that side.
  const float side =
      distance > 1e-6f ? std::clamp(glm::dot(offset, ear) / distance, -1.0f, 1.0f) : 0.0f;
  return {1.0f + b * (attenuation - 1.0f), b * side};
}

}  // namespace platform
