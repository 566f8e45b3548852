/*
 * Queues typed text, backspaces and submits in order until Drain hands them over, and drops what
 * is waiting when input turns inactive.
 */
#include "platform/uikit/TextInputSource.h"

namespace platform {

void TextInputQueue::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  if (!active) pending_.clear();  // keys typed after the focus went are nobody's
  // Called last, once the state and queue are settled, and only on a real change.
  if (onActiveChanged) onActiveChanged(active);
}

void TextInputQueue::Drain(std::vector<TextInputEvent>& out) {
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

void TextInputQueue::PushText(std::string utf8) {
  if (!utf8.empty()) pending_.push_back({TextInputEvent::Kind::Text, std::move(utf8)});
}
void TextInputQueue::PushBackspace() {
  pending_.push_back({TextInputEvent::Kind::Backspace, {}});
}
void TextInputQueue::PushSubmit() {
  pending_.push_back({TextInputEvent::Kind::Submit, {}});
}

}  // namespace platform
