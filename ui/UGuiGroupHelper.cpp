/*
 * Keeps a group's canvas at sorting order 1000 times its depth, so depth 3 sorts at 3000, and
 * stretches the group's rectangle when it is enabled.
 */
#include "ui/UGuiGroupHelper.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/RectTransform.h"

namespace gobble {

void UGuiGroupHelper::SetDepth(int depth) {
  m_Depth = depth;
  Apply();
}

void UGuiGroupHelper::OnEnable() {
  Apply();
  platform::GameObject* owner = Owner();
  auto* rect = owner->GetComponent<platform::RectTransform>();
  if (rect == nullptr) rect = owner->AddComponent<platform::RectTransform>();
  if (rect != nullptr) {
    rect->StretchToParent();
    rect->anchoredPosition = glm::vec2(0.0f);
    rect->sizeDelta = glm::vec2(0.0f);
  }
  owner->GetTransform().SetLocalPosition(glm::vec3(0.0f));
}

// Called from both SetDepth and OnEnable, so their order does not matter: a depth set while there
// is no owner stays in m_Depth until OnEnable applies it.
void UGuiGroupHelper::Apply() {
  platform::GameObject* owner = Owner();
  if (owner == nullptr) return;
  auto* canvas = owner->GetComponent<platform::Canvas>();
  if (canvas == nullptr) canvas = owner->AddComponent<platform::Canvas>();
  if (canvas == nullptr) return;
  canvas->overrideSorting = true;
  canvas->sortingOrder = DepthFactor * m_Depth;
}

}  // namespace gobble
