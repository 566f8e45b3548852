#pragma once
// Where typed text comes from while an input field has the focus. The UI system turns the
// source on when a field takes the focus (so a backend can start its IME / on-screen keyboard)
// and off when it loses it, and drains its input once a frame.
//
// TextInputQueue is the plain implementation: the window backend pushes what the platform
// typed into it (SDL's text-input events, say) and a script or test can push the same way.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct TextInputEvent {
  enum class Kind : uint8_t { Text, Backspace, Submit };
  Kind kind = Kind::Text;
  std::string text;  // UTF-8, for Text
};

class ITextInputSource {
 public:
  virtual ~ITextInputSource() = default;
  virtual void SetActive(bool active) = 0;
  virtual bool IsActive() const = 0;
  // Moves what arrived since the last call into `out` (appending).
  virtual void Drain(std::vector<TextInputEvent>& out) = 0;
};

class TextInputQueue final : public ITextInputSource {
 public:
  // Told when the focus starts or ends text input (the backend starts or stops its IME).
  std::function<void(bool active)> onActiveChanged;

  void SetActive(bool active) override;
  bool IsActive() const override { return active_; }
  void Drain(std::vector<TextInputEvent>& out) override;

  void PushText(std::string utf8);
  void PushBackspace();
  void PushSubmit();

 private:
  bool active_ = false;
  std::vector<TextInputEvent> pending_;
};

}  // namespace platform
