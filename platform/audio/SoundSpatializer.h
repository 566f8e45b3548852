#pragma once
// How far away and to which side a positioned sound is, as a gain and a pan. A sound within
// one unit of the listener is at full level; beyond that the level falls with the inverse of
// the distance. The spatial blend mixes this with the plain 2D sound (blend 0 = no effect).
#include <glm/vec3.hpp>

namespace platform {

struct SpatialMix {
  float gain = 1.0f;
  float pan = 0.0f;  // -1 left .. 1 right
};

class SoundSpatializer {
 public:
  static constexpr float kReferenceDistance = 1.0f;

  // `right` is the listener's right direction; a zero vector is taken as +x.
  static SpatialMix Mix(glm::vec3 listener, glm::vec3 right, glm::vec3 source, float blend);
};

}  // namespace platform
