#pragma once
// Move, rotate and scale tweens of a GameObject's transform, on top of the TweenManager's value
// tweens.
//
// Each tween holds the object by handle: once the object is destroyed (or reissued for pooled
// reuse) the tween stops touching it and runs out quietly, and its completion callback still
// runs at the end as usual. Unless the options name another target, the tween's target is the
// object, so Kill(manager, object) (the manager's KillByTarget) stops every tween of it.
// Rotations take the shorter way round (spherical interpolation).
#include "platform/engine/TweenManager.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <utility>

namespace platform {

class GameObject;

class TransformTweens {
 public:
  static TweenHandle Move(TweenManager& tweens, GameObject& object, const glm::vec3& worldEnd,
                          float duration, TweenOptions options = {});
  static TweenHandle MoveLocal(TweenManager& tweens, GameObject& object, const glm::vec3& localEnd,
                               float duration, TweenOptions options = {});
  static TweenHandle Rotate(TweenManager& tweens, GameObject& object, const glm::quat& worldEnd,
                            float duration, TweenOptions options = {});
  static TweenHandle RotateLocal(TweenManager& tweens, GameObject& object,
                                 const glm::quat& localEnd, float duration,
                                 TweenOptions options = {});
  // Local scale.
  static TweenHandle Scale(TweenManager& tweens, GameObject& object, const glm::vec3& end,
                           float duration, TweenOptions options = {});
  static TweenHandle Scale(TweenManager& tweens, GameObject& object, float uniformEnd,
                           float duration, TweenOptions options = {}) {
    return Scale(tweens, object, glm::vec3(uniformEnd), duration, std::move(options));
  }

  // Stops every tween whose target is the object; with `complete` each first jumps to its end.
  static int Kill(TweenManager& tweens, const GameObject& object, bool complete = false) {
    return tweens.KillByTarget(&object, complete);
  }
};

}  // namespace platform
