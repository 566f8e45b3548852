#pragma once
// What the QA driver's `click` and `type` do to the open forms: find the widget at a path of
// a named open form's layout and use it as a player would.
//
// A path is FORM/OBJECT/...: FORM is an open form's name (its layout's file name, such as
// GameMainForm), the rest names objects below the form's root. A last segment "@Handler"
// names the button whose click is bound to that handler, wherever it sits below the objects
// named before it. Only active objects count; a button or field that is not interactable is
// found, and using it does nothing, as for a player.
#include <string>

namespace platform {
class Button;
class FormManager;
class InputField;
}  // namespace platform

namespace gobble {

class QaFormDriver {
 public:
  explicit QaFormDriver(platform::FormManager* forms) : forms_(forms) {}

  // The button at `path`, or null with the reason in `why`.
  platform::Button* FindButton(const std::string& path, std::string& why) const;
  platform::InputField* FindField(const std::string& path, std::string& why) const;

 private:
  platform::FormManager* forms_;
};

}  // namespace gobble
