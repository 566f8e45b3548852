/*
 * Switches its object off on the first enable; woke_ lets later ones pass.
 */
#include "presentation/entity/AutoHide.h"

#include "platform/engine/scene/GameObject.h"

namespace gobble {

void AutoHide::OnEnable() {
  if (woke_) return;
  woke_ = true;
  if (Owner() != nullptr) Owner()->SetActive(false);
}

}  // namespace gobble
