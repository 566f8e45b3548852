/*
 * Answers whether input may reach an object by checking its ancestors.
 */
#include "platform/uikit/CanvasGroup.h"

#include "platform/engine/scene/GameObject.h"

namespace platform {

bool CanvasGroup::IsInteractable(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    const CanvasGroup* group = o->GetComponent<CanvasGroup>();
    // A disabled group has no say, so the walk goes on past it.
    if (group != nullptr && group->Enabled() && !group->interactable) return false;
  }
  return true;
}

}  // namespace platform
