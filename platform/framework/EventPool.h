#pragma once
// The event pool: events travel on channels, one channel per argument class. Fire queues an
// event; Update (once a frame) delivers every queued event in firing order to the handlers
// subscribed to its channel at that moment, then releases the argument to the ReferencePool.
// A handler is identified by its object and member function, so the same pair subscribes at
// most once per channel, and a newly built handler for the pair unsubscribes the earlier one.
// During a dispatch, a handler subscribed by another handler first hears the next event; a
// handler unsubscribed by another handler hears nothing more, not even the rest of the event
// being delivered (its object may be gone). Events fired by handlers are delivered in the
// same Update, after the waiting ones. Steady-state delivery allocates nothing.
#include "platform/framework/ReferencePool.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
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
  // `method` may belong to a base class of O: the handler is then the pair (the object seen
  // as that base, method), the same whichever pointer type it was built from.
  template <class O, class M>
  EventHandler(O* object, Method<M> method) : object_(static_cast<M*>(object)) {
    static_assert(std::is_base_of_v<M, O>, "the method must belong to the object's class");
    static_assert(sizeof(Method<M>) <= sizeof(method_), "member pointer too large");
    std::memcpy(method_, &method, sizeof(method));
    methodSize_ = sizeof(method);
    thunk_ = [](void* obj, const unsigned char* raw, const void* sender, const GameEventArgs& e) {
      Method<M> m;
      std::memcpy(&m, raw, sizeof(m));
      (static_cast<M*>(obj)->*m)(sender, e);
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

class EventPool;

// One subscription that ends itself: destroying or resetting it unsubscribes its handler, so an
// object that keeps its subscriptions as members cannot forget one. Moveable, not copyable. It
// is safe when the pool goes first: the pool's lifetime token tells the handle there is nothing
// left to unsubscribe from.
class EventSubscription {
 public:
  EventSubscription() = default;
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;
  EventSubscription(EventSubscription&& other) noexcept;
  EventSubscription& operator=(EventSubscription&& other) noexcept;
  ~EventSubscription() { Reset(); }

  // Unsubscribes (when still subscribed and the pool lives) and empties the handle.
  void Reset();
  // True while the handle holds a subscription on a pool that still exists.
  bool Active() const;

 private:
  friend class EventPool;
  friend class EventSubscriptions;
  EventSubscription(std::weak_ptr<EventPool*> pool, int id, const EventHandler& handler)
      : pool_(std::move(pool)), id_(id), handler_(handler) {}
  bool SameAs(const EventSubscription& o) const;

  std::weak_ptr<EventPool*> pool_;
  int id_ = 0;
  EventHandler handler_;
};

// The subscriptions of one listener (a form, a component), ended together by Reset() or by
// going out of scope. Listen() adds one; subscribing a pair twice keeps one subscription.
class EventSubscriptions {
 public:
  EventSubscriptions() = default;
  EventSubscriptions(const EventSubscriptions&) = delete;
  EventSubscriptions& operator=(const EventSubscriptions&) = delete;
  EventSubscriptions(EventSubscriptions&&) noexcept = default;
  EventSubscriptions& operator=(EventSubscriptions&& other) noexcept {
    if (this != &other) {
      Reset();
      list_ = std::move(other.list_);
    }
    return *this;
  }
  ~EventSubscriptions() { Reset(); }

  template <class O, class M>
  void Listen(EventPool& pool, int id, O* object, EventHandler::Method<M> method);
  void Reset() { list_.clear(); }
  bool Empty() const { return list_.empty(); }
  size_t Size() const { return list_.size(); }

 private:
  std::vector<EventSubscription> list_;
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

  template <class O, class M>
  bool Subscribe(int id, O* object, EventHandler::Method<M> method) {
    return Subscribe(id, EventHandler(object, method));
  }
  template <class O, class M>
  bool Unsubscribe(int id, O* object, EventHandler::Method<M> method) {
    return Unsubscribe(id, EventHandler(object, method));
  }

  // Subscribes and returns the handle that ends the subscription. When the pair is already
  // subscribed the handle takes that subscription over (it still unsubscribes it when it ends).
  [[nodiscard]] EventSubscription Listen(int id, const EventHandler& handler);
  template <class O, class M>
  [[nodiscard]] EventSubscription Listen(int id, O* object, EventHandler::Method<M> method) {
    return Listen(id, EventHandler(object, method));
  }

  // Queues the event; the pool owns `args` from here and releases it after delivery.
  void Fire(const void* sender, GameEventArgs* args);
  // Delivers the events queued before this call and any that handlers fire meanwhile.
  void Update();
  // Releases every queued event without delivering it (shutdown).
  void Clear();
  size_t QueuedCount() const { return queue_.size() - head_; }

 private:
  using HandlerList = std::vector<EventHandler>;
  struct Queued {
    const void* sender;
    GameEventArgs* args;
  };
  // Channel ids are small counters, so most lists sit in a vector indexed by id; any other id
  // (negative, huge) goes to the map.
  static constexpr int kDirectChannels = 4096;
  HandlerList* ListOf(int id);
  const HandlerList* ListOf(int id) const;
  HandlerList& ListFor(int id);
  // Called before any change to a handler list: keeps a copy of the list being delivered to.
  void BeforeChange();

  std::vector<HandlerList> direct_;
  std::unordered_map<int, HandlerList> other_;
  std::vector<Queued> queue_;  // reused: no allocation per event once it has grown
  size_t head_ = 0;
  bool dispatching_ = false;
  // The event being delivered: the live list it walks, and the copy taken when a handler
  // changes subscriptions mid-delivery (the walk then continues on the copy).
  const HandlerList* delivering_ = nullptr;
  bool copied_ = false;
  HandlerList snapshot_;
  // Lifetime token the subscription handles watch; it dies with the pool.
  std::shared_ptr<EventPool*> self_ = std::make_shared<EventPool*>(this);
};

template <class O, class M>
void EventSubscriptions::Listen(EventPool& pool, int id, O* object,
                                EventHandler::Method<M> method) {
  EventSubscription added = pool.Listen(id, object, method);
  for (const EventSubscription& held : list_)
    if (held.SameAs(added)) {
      added.pool_.reset();  // already held: the one in the list keeps it
      return;
    }
  list_.push_back(std::move(added));
}

}  // namespace platform
