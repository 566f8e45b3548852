#pragma once
// What the QA driver's `click` and `type` do to the open forms: find the widget at a path of
// a named open form's layout and use it as a player would.
//
// A path is FORM/OBJECT/...: FORM is an open form's name (its layout's file name, such as
// GameMainForm), the rest names objects below the form's root. A last segment "@Handler"
// names the button whose click is bound to that handler, wherever it sits below the objects
// named before it. Only active objects count; a button or field that is not interactable is
// found, and using it does nothing, as for a player.
//
// A button is clicked as a finger clicks it: down and up at the centre of what it draws,
// through the UI's own hit test, so a button that another form covers there, or that takes no
// touches, cannot be clicked (FingerPoint says why).
#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace platform {
class Button;
class FormManager;
class InputField;
class UiLayout;
}  // namespace platform

namespace gobble {

class QaFormDriver {
 public:
  explicit QaFormDriver(platform::FormManager* forms) : forms_(forms) {}

  // The button at `path`, or null with the reason in `why`.
  platform::Button* FindButton(const std::string& path, std::string& why) const;
  platform::InputField* FindField(const std::string& path, std::string& why) const;

  // The touch point (screen pixels from the view's bottom-left, as fingers report them) at
  // the centre of the button's drawn rectangle in `layout`, when a finger put there lands on
  // the button; otherwise none, with the reason (not drawn, off the screen, covered by another
  // object, which is named, or nothing there takes a touch).
  static std::optional<glm::vec2> FingerPoint(const platform::UiLayout& layout,
                                              const platform::Button& button, std::string& why);

 private:
  platform::FormManager* forms_;
};

}  // namespace gobble
