#pragma once
// The game's button: fades to 0.7 alpha while hovered, shows 0.6 while pressed and 0.7 after
// release, and fires its click listeners on release (or on press, when the layout says
// "clickInvokeState": "OnPointerDown"). Only the primary button counts; presses while
// dragging are ignored. Under a non-interactable canvas group (a form locked with its input
// mask) it shows alpha 1 and never fires. Its alpha comes back to 1 whenever its object turns
// on or off.
//
// Layout: {"type": "CommonButton", "onClick": ["OnSellButtonClick"], "onHover": [...],
// "clickInvokeState": "OnPointerUp"}.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/framework/FormWidgets.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/PointerEvents.h"
#include "platform/uikit/UiEvent.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace gobble {

enum class ClickInvokeState : uint8_t { OnPointerUp = 0, OnPointerDown = 1 };

class CommonButton : public platform::Component,
                     public platform::IPointerHandler,
                     public platform::IFormEventSource {
 public:
  static constexpr std::string_view kTypeName = "CommonButton";
  static constexpr float FadeTime = 0.3f;
  static constexpr float OnHoverAlpha = 0.7f;
  static constexpr float OnClickAlpha = 0.6f;
  std::string_view TypeName() const override { return kTypeName; }

  CommonButton() = default;
  CommonButton(const CommonButton& other)
      : Component(other),
        clickInvokeState(other.clickInvokeState),
        m_OnHover(other.m_OnHover),
        m_OnClick(other.m_OnClick) {}

  platform::UiEvent& GetOnClickEvent() { return m_OnClick; }
  platform::UiEvent& GetOnHoverEvent() { return m_OnHover; }
  // No canvas group from this object up is non-interactable.
  bool IsInteractable() const;
  void SetRaycastBlock(bool block);
  float Alpha() const;

  void OnPointerEnter(const platform::PointerEventData& e) override;
  void OnPointerExit(const platform::PointerEventData& e) override;
  void OnPointerDown(const platform::PointerEventData& e) override;
  void OnPointerUp(const platform::PointerEventData& e) override;

  void CollectFormEvents(std::vector<platform::UiEvent*>& out) override;

  ClickInvokeState clickInvokeState = ClickInvokeState::OnPointerUp;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::CanvasGroup* Group();
  void FadeAlpha(float alpha);
  void SetAlpha(float alpha);

  platform::UiEvent m_OnHover;
  platform::UiEvent m_OnClick;
  platform::ComponentHandle<platform::CanvasGroup> canvasGroup;
};

}  // namespace gobble
