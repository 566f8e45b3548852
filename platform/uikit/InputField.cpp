/*
 * Holds a line of UTF-8 text and edits it at its end. SetText and Insert both add through Append,
 * which filters and limits; Show then copies the result to the widgets. Only user-style edits,
 * Insert and Backspace, raise onValueChanged, while losing focus raises onEndEdit.
 */
#include "platform/uikit/InputField.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/uikit/CanvasGroup.h"

#include <cmath>

namespace platform {

std::string InputField::Clean(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out.push_back(c);
  return out;
}

size_t InputField::CountCharacters(std::string_view text) {
  size_t n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

void InputField::SetText(std::string_view text) {
  text_.clear();
  Append(text);
  Show();
}

void InputField::Insert(std::string_view utf8) {
  if (Append(utf8)) {
    blinkTime_ = 0.0f;
    Show();
    onValueChanged.Invoke();
  }
}

bool InputField::Append(std::string_view utf8) {
  const std::string clean = Clean(utf8);
  const size_t before = text_.size();
  // Whole characters only, up to the limit.
  size_t i = 0;
  while (i < clean.size()) {
    size_t len = 1;
    while (i + len < clean.size() && (static_cast<unsigned char>(clean[i + len]) & 0xC0) == 0x80)
      ++len;
    // A limit of 0 or less means no limit.
    if (characterLimit > 0 && CountCharacters(text_) >= static_cast<size_t>(characterLimit)) break;
    text_.append(clean, i, len);
    i += len;
  }
  return text_.size() != before;
}

void InputField::Backspace() {
  if (text_.empty()) return;
  size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  text_.erase(end);
  blinkTime_ = 0.0f;
  Show();
  onValueChanged.Invoke();
}

void InputField::Submit() {
  if (!focused_) return;
  SetFocused(false);
}

void InputField::SetFocused(bool focused) {
  wantsFocus_ = false;
  if (focused_ == focused) return;
  focused_ = focused;
  blinkTime_ = 0.0f;
  Show();
  // Runs last, so handlers see the field already unfocused.
  if (!focused) onEndEdit.Invoke();
}

void InputField::Tick(float dt) {
  if (focused_ && std::isfinite(dt) && dt > 0.0f) blinkTime_ += dt;
}

bool InputField::CaretVisible() const {
  if (!focused_) return false;
  if (caretBlinkRate <= 0.0f) return true;
  // At rate 2, 0.2 s gives phase 0.4 (shown) and 0.3 s gives 0.6 (hidden); edits reset the time,
  // so the caret shows at once.
  const float phase = std::fmod(blinkTime_ * caretBlinkRate, 1.0f);
  return phase < 0.5f;
}

void InputField::Show() {
  if (UiText* t = textComponent.Get()) t->text = text_;
  if (GameObject* p = placeholder.Get()) p->SetActive(text_.empty() && !focused_);
}

void InputField::OnPointerClick(const PointerEventData& e) {
  if (e.button != PointerButton::Primary || !interactable || Owner() == nullptr ||
      !CanvasGroup::IsInteractable(*Owner()))
    return;
  RequestFocus();
}

void InputField::OnDisable() {
  // Disabling a focused field ends the edit and raises onEndEdit.
  if (focused_) SetFocused(false);
  wantsFocus_ = false;
}

}  // namespace platform
