#pragma once
// A clickable widget: a primary-button click on it (press and release on the button, no drag
// in between) invokes onClick while the button is interactable and no canvas group above it
// says otherwise. With the colour-tint transition it tints its target graphic (its own
// graphic unless the layout names another) normal, highlighted, pressed or disabled.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/uikit/Graphic.h"
#include "platform/uikit/PointerEvents.h"
#include "platform/uikit/UiEvent.h"

#include <glm/vec4.hpp>

#include <string_view>

namespace platform {

enum class ButtonTransition : uint8_t { None, ColorTint };

class Button : public Component, public IPointerHandler {
 public:
  static constexpr std::string_view kTypeName = "Button";
  std::string_view TypeName() const override { return kTypeName; }

  bool interactable = true;
  ButtonTransition transition = ButtonTransition::ColorTint;
  glm::vec4 normalColor{1.0f};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  ComponentHandle<Graphic> targetGraphic;
  UiEvent onClick;

  // Interactable itself and under no non-interactable canvas group.
  bool IsInteractable() const;
  // Invokes onClick as a click would (for code and tests), if interactable.
  bool Press();
  // Applies the tint of the current state; the UI system calls it before drawing.
  void RefreshTint();

  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

 protected:
  void OnDisable() override;

 private:
  Graphic* Target() const;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace platform
