/*
 * Starts the named clip looping on enable, preferring the referenced animation over the owner's
 * own; an empty name leaves the animation alone.
 */
#include "presentation/entity/SkeletonRestart.h"

#include "platform/engine/scene/GameObject.h"

namespace gobble {

void SkeletonRestart::OnEnable() {
  if (startAnimation.empty()) return;
  platform::BoneAnimation2D* animation = skeletonAnimation.Get();
  if (animation == nullptr && Owner() != nullptr)
    animation = Owner()->GetComponent<platform::BoneAnimation2D>();
  if (animation != nullptr) animation->SetAnimation(startAnimation, true);
}

}  // namespace gobble
