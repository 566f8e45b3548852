/*
 * Plays a clip of the object's collection by id on the Animator beside it, and starts the idle
 * clip at the first enable.
 */
#include "ui/BreathAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "presentation/entity/ClipCollection.h"

namespace gobble {

void BreathAnimator::OnEnable() {
  // Later enables stop here, so turning the object off and on does not start idle again.
  if (started_) return;
  started_ = true;
  PlayIdle();
}

void BreathAnimator::Play(int clipId) {
  platform::GameObject* owner = Owner();
  if (owner == nullptr || !owner->ActiveSelf()) return;
  auto* animator = owner->GetComponent<platform::Animator>();
  auto* clips = owner->GetComponent<ClipCollection>();
  if (animator == nullptr || clips == nullptr) {
    platform::Log::Warning("BreathAnimator on '{}' needs an Animator and a ClipCollection.",
                           owner->Name());
    return;
  }
  if (const platform::ClipTransition* clip = clips->GetWithId(clipId)) animator->Play(*clip);
}

}  // namespace gobble
