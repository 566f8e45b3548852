#pragma once
// How a form layout's widgets meet the form logic: handler bindings by name.
//
// A widget event (UiEvent) carries the handler names its layout gives it ("OnStartButtonClick",
// or "PlayUISound(3)" with one text argument). When a form instance is first opened the
// FormManager walks the layout and adds, for each name, the form logic's handler of that name
// as a listener: on every uikit Button's onClick, and on every event of a component that
// implements IFormEventSource (the game's own widgets).
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UiEvent;

class IFormEventSource {
 public:
  virtual ~IFormEventSource() = default;
  // Appends the component's bindable events.
  virtual void CollectFormEvents(std::vector<UiEvent*>& out) = 0;
};

// Splits a handler name "Name(arg)" into "Name" and "arg"; a plain name has no argument.
// False for a malformed one ("Name(", "(x)", "").
bool ParseHandlerName(std::string_view text, std::string& name, std::string& argument);

}  // namespace platform
