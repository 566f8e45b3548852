#pragma once
// Alpha and input for a whole subtree: the alphas of nested groups multiply; a subtree is
// interactable only when every group above it (its own included) is, and takes raycasts only
// when every group above it blocks them.
#include "platform/engine/scene/Component.h"

#include <string_view>

namespace platform {

class CanvasGroup : public Component {
 public:
  static constexpr std::string_view kTypeName = "CanvasGroup";
  std::string_view TypeName() const override { return kTypeName; }

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Walks from `object` up through its parents: false as soon as a live group is not
  // interactable.
  static bool IsInteractable(const class GameObject& object);
};

}  // namespace platform
