#pragma once
// A one-line text field (the player's name): a click gives it the focus, typed text goes in
// at the end, backspace removes the last character, submit (Enter) or a press elsewhere ends
// the edit. While focused a blinking caret shows after the text.
//
// The field shows its text through its text component and shows the placeholder object only
// while the text is empty and the field unfocused. characterLimit counts characters (0: no
// limit); control characters are dropped.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/uikit/PointerEvents.h"
#include "platform/uikit/UiEvent.h"
#include "platform/uikit/UiText.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>

namespace platform {

class InputField : public Component, public IPointerHandler {
 public:
  static constexpr std::string_view kTypeName = "InputField";
  std::string_view TypeName() const override { return kTypeName; }

  ComponentHandle<UiText> textComponent;
  ObjectHandle placeholder;
  int characterLimit = 0;
  bool interactable = true;
  glm::vec4 caretColor{0.1f, 0.1f, 0.1f, 1.0f};
  float caretWidth = 3.0f;       // design units
  float caretBlinkRate = 0.85f;  // blinks a second; 0: always on
  UiEvent onValueChanged;
  UiEvent onEndEdit;

  const std::string& Text() const { return text_; }
  // Sets the text (cut to the limit, control characters dropped); no onValueChanged.
  void SetText(std::string_view text);

  bool IsFocused() const { return focused_; }
  // The UI system moves the focus; fields only ask for it.
  bool WantsFocus() const { return wantsFocus_; }
  void RequestFocus() { wantsFocus_ = interactable; }
  void SetFocused(bool focused);

  // Edits as typing does; each fires onValueChanged when the text changed.
  void Insert(std::string_view utf8);
  void Backspace();
  // Ends the edit: onEndEdit, focus off.
  void Submit();

  // Caret blink, once a frame (unscaled time).
  void Tick(float realElapsed);
  bool CaretVisible() const;

  void OnPointerClick(const PointerEventData& e) override;

 protected:
  void OnEnable() override { Show(); }
  void OnDisable() override;

 private:
  void Show();
  // Appends whole characters up to the limit; true when the text changed.
  bool Append(std::string_view utf8);
  static std::string Clean(std::string_view text);
  static size_t CountCharacters(std::string_view text);

  std::string text_;
  bool focused_ = false;
  bool wantsFocus_ = false;
  float blinkTime_ = 0.0f;
};

}  // namespace platform
