#include "platform/framework/EventPool.h"

#include <algorithm>

namespace platform {

int detail::NextEventChannelId() {
  static int next = 0;
  return ++next;
}

EventPool::~EventPool() {
  Clear();
}

EventSubscription::EventSubscription(EventSubscription&& other) noexcept
    : pool_(std::move(other.pool_)), id_(other.id_), handler_(other.handler_) {
  other.pool_.reset();
}

EventSubscription& EventSubscription::operator=(EventSubscription&& other) noexcept {
  if (this == &other) return *this;
  // Re-listening the same pair into the same handle keeps it subscribed.
  if (SameAs(other))
    pool_.reset();
  else
    Reset();
  pool_ = std::move(other.pool_);
  id_ = other.id_;
  handler_ = other.handler_;
  other.pool_.reset();
  return *this;
}

void EventSubscription::Reset() {
  if (const std::shared_ptr<EventPool*> pool = pool_.lock()) (*pool)->Unsubscribe(id_, handler_);
  pool_.reset();
}

bool EventSubscription::Active() const {
  const std::shared_ptr<EventPool*> pool = pool_.lock();
  return pool != nullptr && (*pool)->Check(id_, handler_);
}

bool EventSubscription::SameAs(const EventSubscription& o) const {
  const std::shared_ptr<EventPool*> a = pool_.lock();
  const std::shared_ptr<EventPool*> b = o.pool_.lock();
  return a != nullptr && a == b && id_ == o.id_ && handler_ == o.handler_;
}

EventSubscription EventPool::Listen(int id, const EventHandler& handler) {
  if (!handler.Valid()) return {};
  Subscribe(id, handler);
  return EventSubscription(self_, id, handler);
}

EventPool::HandlerList* EventPool::ListOf(int id) {
  if (id >= 0 && id < kDirectChannels)
    return static_cast<size_t>(id) < direct_.size() ? &direct_[static_cast<size_t>(id)] : nullptr;
  const auto it = other_.find(id);
  return it == other_.end() ? nullptr : &it->second;
}

const EventPool::HandlerList* EventPool::ListOf(int id) const {
  return const_cast<EventPool*>(this)->ListOf(id);
}

EventPool::HandlerList& EventPool::ListFor(int id) {
  if (id >= 0 && id < kDirectChannels) {
    if (static_cast<size_t>(id) >= direct_.size()) direct_.resize(static_cast<size_t>(id) + 1);
    return direct_[static_cast<size_t>(id)];
  }
  return other_[id];
}

void EventPool::BeforeChange() {
  // Growing direct_ or the map may move the list being walked, and changing it reorders it:
  // either way the walk must go on over what the list held when delivery began.
  if (delivering_ != nullptr && !copied_) {
    snapshot_.assign(delivering_->begin(), delivering_->end());
    copied_ = true;
  }
}

bool EventPool::Subscribe(int id, const EventHandler& handler) {
  if (!handler.Valid()) return false;
  if (const HandlerList* list = ListOf(id);
      list != nullptr && std::find(list->begin(), list->end(), handler) != list->end())
    return false;
  BeforeChange();
  ListFor(id).push_back(handler);
  return true;
}

bool EventPool::Unsubscribe(int id, const EventHandler& handler) {
  HandlerList* list = ListOf(id);
  if (list == nullptr) return false;
  const auto found = std::find(list->begin(), list->end(), handler);
  if (found == list->end()) return false;
  BeforeChange();
  list->erase(found);
  return true;
}

bool EventPool::Check(int id, const EventHandler& handler) const {
  const HandlerList* list = ListOf(id);
  return list != nullptr && std::find(list->begin(), list->end(), handler) != list->end();
}

size_t EventPool::Count(int id) const {
  const HandlerList* list = ListOf(id);
  return list == nullptr ? 0 : list->size();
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
    const Queued event = queue_[head_++];
    const int id = event.args->Id();
    const HandlerList* list = ListOf(id);
    if (list != nullptr && !list->empty()) {
      // Deliver to the handlers subscribed now, walking the live list without copying it. If
      // a handler (un)subscribes, BeforeChange copies the list first and the walk goes on
      // over the copy: a handler added meanwhile waits for the next event, and one removed
      // is skipped, because removing it is how a closing form says its object must not be
      // called any more.
      delivering_ = list;
      copied_ = false;
      const size_t count = list->size();
      for (size_t i = 0; i < count; ++i) {
        if (!copied_) {
          const EventHandler handler = (*delivering_)[i];
          handler(event.sender, *event.args);
        } else {
          const EventHandler handler = snapshot_[i];
          if (Check(id, handler)) handler(event.sender, *event.args);
        }
      }
      delivering_ = nullptr;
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
