#include "platform/framework/EventPool.h"

#include <algorithm>

namespace platform {

int detail::NextEventChannelId() {
  static int next = 0;
  return ++next;
}

EventPool::~EventPool() { Clear(); }

bool EventPool::Subscribe(int id, const EventHandler& handler) {
  if (!handler.Valid()) return false;
  auto& list = handlers_[id];
  if (std::find(list.begin(), list.end(), handler) != list.end()) return false;
  list.push_back(handler);
  return true;
}

bool EventPool::Unsubscribe(int id, const EventHandler& handler) {
  auto it = handlers_.find(id);
  if (it == handlers_.end()) return false;
  auto& list = it->second;
  auto found = std::find(list.begin(), list.end(), handler);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

bool EventPool::Check(int id, const EventHandler& handler) const {
  auto it = handlers_.find(id);
  return it != handlers_.end() &&
         std::find(it->second.begin(), it->second.end(), handler) != it->second.end();
}

size_t EventPool::Count(int id) const {
  auto it = handlers_.find(id);
  return it == handlers_.end() ? 0 : it->second.size();
}

void EventPool::Fire(const void* sender, GameEventArgs* args) {
  if (args == nullptr) return;
  queue_.push_back({sender, args});
}

void EventPool::Update() {
  if (dispatching_) return;  // a handler calling Update must not deliver inside itself
  dispatching_ = true;
  // Events fired by handlers join the queue and are delivered in this same pass, after the
  // handler that fired them has returned.
  while (head_ < queue_.size()) {
    Queued event = queue_[head_++];
    auto it = handlers_.find(event.args->Id());
    if (it != handlers_.end() && !it->second.empty()) {
      // Deliver to the handlers subscribed now; (un)subscribing inside a handler takes effect
      // for the next event.
      snapshot_.assign(it->second.begin(), it->second.end());
      for (const EventHandler& handler : snapshot_) handler(event.sender, *event.args);
    }
    ReferencePool::Release(event.args);
  }
  queue_.clear();
  head_ = 0;
  dispatching_ = false;
}

void EventPool::Clear() {
  for (size_t i = head_; i < queue_.size(); ++i) ReferencePool::Release(queue_[i].args);
  queue_.clear();
  head_ = 0;
}

}  // namespace platform
