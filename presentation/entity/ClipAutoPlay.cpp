/*
 * Starts the clip on each enable, and does nothing when the clip names no state.
 */
#include "presentation/entity/ClipAutoPlay.h"

#include "platform/anim/Animator.h"
#include "platform/engine/scene/GameObject.h"

namespace gobble {

void ClipAutoPlay::OnEnable() {
  if (Owner() == nullptr || clip.state.empty()) return;
  if (auto* animator = Owner()->GetComponent<platform::Animator>()) animator->Play(clip);
}

}  // namespace gobble
