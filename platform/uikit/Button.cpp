/*
 * Keeps hover and press flags from pointer events and turns them into a tint and a click. The
 * flags only choose the colour; a click goes through Press, which checks the button's state again.
 */
#include "platform/uikit/Button.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/uikit/CanvasGroup.h"

namespace platform {

bool Button::IsInteractable() const {
  return interactable && Owner() != nullptr && CanvasGroup::IsInteractable(*Owner());
}

bool Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

Graphic* Button::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return Owner() != nullptr ? Owner()->GetComponent<Graphic>() : nullptr;
}

// The first match wins: disabled beats pressed, pressed beats hovered.
void Button::RefreshTint() {
  Graphic* g = Target();
  if (g == nullptr) return;
  if (transition != ButtonTransition::ColorTint) {
    // White multiplies to no change, so a tint left from an earlier transition is wiped.
    g->stateTint = glm::vec4(1.0f);
  } else if (!IsInteractable()) {
    g->stateTint = disabledColor;
  } else if (pressed_) {
    g->stateTint = pressedColor;
  } else if (hovered_) {
    g->stateTint = highlightedColor;
  } else {
    g->stateTint = normalColor;
  }
}

void Button::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
}
void Button::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
  // A press that leaves the button stops showing as pressed, even if the pointer comes back.
  pressed_ = false;
}
void Button::OnPointerDown(const PointerEventData& e) {
  if (e.button == PointerButton::Primary) pressed_ = true;
}
void Button::OnPointerUp(const PointerEventData& e) {
  if (e.button == PointerButton::Primary) pressed_ = false;
}
void Button::OnPointerClick(const PointerEventData& e) {
  if (e.button != PointerButton::Primary) return;
  Press();
}

// Without this a re-enabled button could still show an old hover or press.
void Button::OnDisable() {
  hovered_ = false;
  pressed_ = false;
}

}  // namespace platform
