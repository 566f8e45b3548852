#pragma once
// Animation curves (the camera point's easing, for one): an id-indexed asset list (see
// IdCollection.h) whose array is "curveGroup" in the asset, each curve a list of
// [time, value] keys.
#include "platform/anim/Keyframes.h"
#include "presentation/entity/IdCollection.h"

#include <string_view>
#include <vector>

namespace gobble {

// A float over time: keys sorted by time, linear between them, the end values held outside.
struct AnimationCurve {
  std::vector<platform::Keyframe<float>> keys;

  // 0 for a curve without keys.
  float Evaluate(float time) const {
    return keys.empty() ? 0.0f : platform::SampleKeys(keys, time);
  }
};

class AnimationCurveCollection : public IdCollection<AnimationCurveCollection, AnimationCurve> {
 public:
  static constexpr std::string_view kTypeName = "AnimationCurveCollection";
  const std::vector<AnimationCurve>& Items() const { return curveGroup; }

  std::vector<AnimationCurve> curveGroup;
};

}  // namespace gobble
