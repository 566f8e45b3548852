#pragma once
// A parameterless event list of a widget (a button's click, a field's end of edit): the handler
// names a layout binds to it, and the listeners code adds. Invoke calls the listeners in the
// order they were added; a listener may add or clear listeners while it runs (the change takes
// effect from the next Invoke).
#include <functional>
#include <string>
#include <vector>

namespace platform {

class UiEvent {
 public:
  using Listener = std::function<void()>;

  // Handler names from the layout ("OnSellButtonClick"); whoever owns the handlers binds them.
  const std::vector<std::string>& HandlerNames() const { return handlerNames_; }
  void SetHandlerNames(std::vector<std::string> names) { handlerNames_ = std::move(names); }

  void AddListener(Listener listener);
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }
  void Invoke() const;

 private:
  std::vector<std::string> handlerNames_;
  std::vector<Listener> listeners_;
};

}  // namespace platform
