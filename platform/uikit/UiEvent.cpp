#include "platform/uikit/UiEvent.h"

namespace platform {

void UiEvent::AddListener(Listener listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void UiEvent::Invoke() const {
  // A copy, so listeners that change the list (a click that closes the form) are safe.
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& l : listeners) l();
}

}  // namespace platform
