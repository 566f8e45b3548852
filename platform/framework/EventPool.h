#pragma once
// The event pool: events travel on channels, one channel per argument class. Fire queues an
// event; Update (once a frame) delivers every queued event in firing order to the handlers
// subscribed to its channel at that moment, then releases the argument to the ReferencePool.
// A handler is identified by its object and member function, so the same pair subscribes at
// most once per channel, and a newly built handler for the pair unsubscribes the earlier one.
#include "platform/framework/ReferencePool.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace platform {

// Base of every event argument. Id() is the channel: the same for every instance of a class.
class GameEventArgs : public IReference {
 public:
  virtual int Id() const = 0;
};

namespace detail {
int NextEventChannelId();
}

// The channel id of an argument class, fixed for the run once first asked for.
template <class T>
int EventChannelOf() {
  static const int id = detail::NextEventChannelId();
  return id;
}

// CRTP helper: `class MyArgs : public EventArgsOf<MyArgs>` gets Id() and a static EventId().
template <class Derived>
class EventArgsOf : public GameEventArgs {
 public:
  static int EventId() { return EventChannelOf<Derived>(); }
  int Id() const override { return EventId(); }
};

class EventHandler {
 public:
  template <class O>
  using Method = void (O::*)(const void* sender, const GameEventArgs& e);

  EventHandler() = default;
  template <class O>
  EventHandler(O* object, Method<O> method) : object_(object) {
    static_assert(sizeof(Method<O>) <= sizeof(method_), "member pointer too large");
    std::memcpy(method_, &method, sizeof(method));
    methodSize_ = sizeof(method);
    thunk_ = [](void* obj, const unsigned char* raw, const void* sender, const GameEventArgs& e) {
      Method<O> m;
      std::memcpy(&m, raw, sizeof(m));
      (static_cast<O*>(obj)->*m)(sender, e);
    };
  }

  void operator()(const void* sender, const GameEventArgs& e) const {
    thunk_(object_, method_, sender, e);
  }
  bool operator==(const EventHandler& o) const {
    return object_ == o.object_ && methodSize_ == o.methodSize_ &&
           std::memcmp(method_, o.method_, methodSize_) == 0;
  }
  bool Valid() const { return thunk_ != nullptr; }

 private:
  void* object_ = nullptr;
  alignas(void*) unsigned char method_[16] = {};
  size_t methodSize_ = 0;
  void (*thunk_)(void*, const unsigned char*, const void*, const GameEventArgs&) = nullptr;
};

class EventPool {
 public:
  EventPool() = default;
  EventPool(const EventPool&) = delete;
  EventPool& operator=(const EventPool&) = delete;
  ~EventPool();

  // Returns false (and changes nothing) when the pair is already subscribed to `id`.
  bool Subscribe(int id, const EventHandler& handler);
  // Returns false when the pair was not subscribed.
  bool Unsubscribe(int id, const EventHandler& handler);
  bool Check(int id, const EventHandler& handler) const;
  size_t Count(int id) const;

  template <class O>
  bool Subscribe(int id, O* object, EventHandler::Method<O> method) {
    return Subscribe(id, EventHandler(object, method));
  }
  template <class O>
  bool Unsubscribe(int id, O* object, EventHandler::Method<O> method) {
    return Unsubscribe(id, EventHandler(object, method));
  }

  // Queues the event; the pool owns `args` from here and releases it after delivery.
  void Fire(const void* sender, GameEventArgs* args);
  // Delivers the events queued before this call and any that handlers fire meanwhile.
  void Update();
  // Releases every queued event without delivering it (shutdown).
  void Clear();
  size_t QueuedCount() const { return queue_.size() - head_; }

 private:
  struct Queued {
    const void* sender;
    GameEventArgs* args;
  };
  std::unordered_map<int, std::vector<EventHandler>> handlers_;
  std::vector<Queued> queue_;  // reused: no allocation per event once it has grown
  size_t head_ = 0;
  std::vector<EventHandler> snapshot_;
  bool dispatching_ = false;
};

}  // namespace platform
