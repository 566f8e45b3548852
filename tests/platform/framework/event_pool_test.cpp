// EventPool and ReferencePool as the game uses them: one channel per argument class, handlers
// identified by object and method, queued delivery in firing order, events fired by handlers,
// release to the pool after delivery, and handlers that come and go during a dispatch.
#include "filesystem_test_support.h"
#include "platform/engine/Log.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/PooledEventArgs.h"
#include "platform/framework/ReferencePool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using gobble_test::CapturedLog;
using platform::EventArgsOf;
using platform::EventPool;
using platform::GameEventArgs;
using platform::ReferencePool;

// Stand-ins for the game's argument classes: a plain one, and one per value type.
class PlainArgs : public EventArgsOf<PlainArgs> {
 public:
  static PlainArgs* Create(uint8_t id) {
    auto* e = ReferencePool::Acquire<PlainArgs>();
    e->customId = id;
    return e;
  }
  void Clear() override { customId = 0; }
  uint8_t customId = 0;
};

template <class T>
class ValueArgs : public EventArgsOf<ValueArgs<T>> {
 public:
  static ValueArgs* Create(uint8_t id, T v) {
    auto* e = ReferencePool::Acquire<ValueArgs>();
    e->customId = id;
    e->value = std::move(v);
    return e;
  }
  void Clear() override {
    customId = 0;
    value = T{};
  }
  uint8_t customId = 0;
  T value{};
};

struct IntVariable {
  int32_t value = 0;
};
using IntArgs = ValueArgs<int32_t>;
using LongArgs = ValueArgs<int64_t>;
using IntVariableArgs = ValueArgs<std::shared_ptr<IntVariable>>;

// A listener writes what it hears into a shared journal.
class Listener {
 public:
  Listener(std::string name, std::vector<std::string>* journal)
      : name_(std::move(name)), journal_(journal) {}
  void OnPlain(const void*, const GameEventArgs& e) {
    Note("plain " + std::to_string(static_cast<const PlainArgs&>(e).customId));
  }
  void OnInt(const void*, const GameEventArgs& e) {
    Note("int " + std::to_string(static_cast<const IntArgs&>(e).value));
  }
  void OnLong(const void*, const GameEventArgs& e) {
    Note("long " + std::to_string(static_cast<const LongArgs&>(e).value));
  }
  void OnIntVariable(const void*, const GameEventArgs& e) {
    Note("intvar " + std::to_string(static_cast<const IntVariableArgs&>(e).value->value));
  }
  void OnOther(const void*, const GameEventArgs&) { Note("other"); }

 protected:
  void Note(const std::string& what) { journal_->push_back(name_ + ": " + what); }

 private:
  std::string name_;
  std::vector<std::string>* journal_;
};

class DerivedListener : public Listener {
 public:
  using Listener::Listener;
};

using Journal = std::vector<std::string>;

class EventPoolTest : public ::testing::Test {
 protected:
  Journal Take() {
    Journal taken;
    taken.swap(journal);
    return taken;
  }
  Journal journal;
  EventPool events;
};

TEST_F(EventPoolTest, EachArgumentClassIsItsOwnChannel) {
  Listener hud("hud", &journal);
  events.Subscribe(IntArgs::EventId(), &hud, &Listener::OnInt);
  events.Subscribe(LongArgs::EventId(), &hud, &Listener::OnLong);
  events.Subscribe(IntVariableArgs::EventId(), &hud, &Listener::OnIntVariable);
  EXPECT_NE(IntArgs::EventId(), LongArgs::EventId());
  EXPECT_NE(IntArgs::EventId(), IntVariableArgs::EventId());
  IntArgs* probe = IntArgs::Create(1, 1);
  EXPECT_EQ(probe->Id(), IntArgs::EventId());
  ReferencePool::Release(probe);

  // An upgrade: the plain event, then the IntVariable one; the int channel hears neither.
  Listener other("int only", &journal);
  Listener hud2("plain", &journal);
  events.Subscribe(IntArgs::EventId(), &other, &Listener::OnInt);
  events.Subscribe(PlainArgs::EventId(), &hud2, &Listener::OnPlain);
  events.Unsubscribe(IntArgs::EventId(), &hud, &Listener::OnInt);
  events.Fire(this, PlainArgs::Create(65));
  events.Fire(this, IntVariableArgs::Create(65, std::make_shared<IntVariable>(IntVariable{4})));
  events.Fire(this, LongArgs::Create(10, 5000000000));
  events.Update();
  EXPECT_EQ(Take(), (Journal{"plain: plain 65", "hud: intvar 4", "hud: long 5000000000"}));
}

TEST_F(EventPoolTest, AHandlerIsItsObjectAndMethod) {
  Listener a("a", &journal);
  Listener b("b", &journal);
  const int id = IntArgs::EventId();
  EXPECT_TRUE(events.Subscribe(id, &a, &Listener::OnInt));
  EXPECT_FALSE(events.Subscribe(id, &a, &Listener::OnInt)) << "each pair once per id";
  EXPECT_TRUE(events.Subscribe(id, &a, &Listener::OnOther)) << "another method is another handler";
  EXPECT_TRUE(events.Subscribe(id, &b, &Listener::OnInt)) << "another object too";
  EXPECT_EQ(events.Count(id), 3u);
  events.Fire(this, IntArgs::Create(1, 7));
  events.Update();
  EXPECT_EQ(Take(), (Journal{"a: int 7", "a: other", "b: int 7"}));

  // A newly built handler for the same pair removes the earlier subscription.
  EXPECT_TRUE(events.Unsubscribe(id, platform::EventHandler(&a, &Listener::OnInt)));
  EXPECT_FALSE(events.Unsubscribe(id, &a, &Listener::OnInt));
  EXPECT_FALSE(events.Check(id, platform::EventHandler(&a, &Listener::OnInt)));
  EXPECT_TRUE(events.Check(id, platform::EventHandler(&a, &Listener::OnOther)));

  // A base-class method subscribed through the derived object is the same handler as through
  // a base pointer.
  DerivedListener d("d", &journal);
  EXPECT_TRUE(events.Subscribe(id, &d, &Listener::OnInt));
  EXPECT_FALSE(events.Subscribe(id, static_cast<Listener*>(&d), &Listener::OnInt));
  EXPECT_TRUE(events.Unsubscribe(id, static_cast<Listener*>(&d), &Listener::OnInt));
  events.Fire(this, IntArgs::Create(1, 8));
  events.Update();
  EXPECT_EQ(Take(), (Journal{"a: other", "b: int 8"}));
}

TEST_F(EventPoolTest, FiringQueuesAndUpdateDeliversInFiringOrder) {
  Listener l("l", &journal);
  events.Subscribe(IntArgs::EventId(), &l, &Listener::OnInt);
  events.Subscribe(LongArgs::EventId(), &l, &Listener::OnLong);
  events.Fire(this, IntArgs::Create(1, 1));
  events.Fire(this, LongArgs::Create(1, 2));
  events.Fire(this, IntArgs::Create(1, 3));
  EXPECT_TRUE(journal.empty()) << "nothing is delivered inside Fire";
  EXPECT_EQ(events.QueuedCount(), 3u);
  events.Update();
  EXPECT_EQ(Take(), (Journal{"l: int 1", "l: long 2", "l: int 3"}));
  EXPECT_EQ(events.QueuedCount(), 0u);
  events.Update();
  EXPECT_TRUE(journal.empty()) << "each event is delivered once";
}

// Fires a long event from inside its int handler and notes whether it was delivered already.
class Relay : public Listener {
 public:
  Relay(EventPool* pool, std::vector<std::string>* journal)
      : Listener("relay", journal), pool_(pool) {}
  void OnIntFireLong(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const IntArgs&>(e);
    pool_->Fire(this, LongArgs::Create(2, args.value * 10));
    pool_->Update();  // must not deliver inside the handler
    Note("returned from int " + std::to_string(args.value));
  }

 private:
  EventPool* pool_;
};

TEST_F(EventPoolTest, EventsFiredByAHandlerComeAfterItReturnsInTheSameDispatch) {
  Relay relay(&events, &journal);
  Listener l("l", &journal);
  events.Subscribe(IntArgs::EventId(), &relay, &Relay::OnIntFireLong);
  events.Subscribe(LongArgs::EventId(), &l, &Listener::OnLong);
  events.Fire(this, IntArgs::Create(1, 1));
  events.Fire(this, IntArgs::Create(1, 2));
  events.Update();
  EXPECT_EQ(Take(), (Journal{"relay: returned from int 1", "relay: returned from int 2",
                             "l: long 10", "l: long 20"}));
  EXPECT_EQ(events.QueuedCount(), 0u);
}

TEST_F(EventPoolTest, DeliveredArgumentsGoBackToThePoolCleared) {
  ReferencePool::ClearAll();
  Listener l("l", &journal);
  events.Subscribe(IntArgs::EventId(), &l, &Listener::OnInt);
  const size_t unused = ReferencePool::UnusedCount<IntArgs>();
  IntArgs* fired = IntArgs::Create(50, 123);
  IntArgs* unheard = IntArgs::Create(51, 456);
  EXPECT_EQ(ReferencePool::AcquiredCount<IntArgs>(), 2u);
  events.Fire(this, fired);
  events.Fire(this, unheard);
  events.Update();
  EXPECT_EQ(ReferencePool::AcquiredCount<IntArgs>(), 0u);
  EXPECT_EQ(ReferencePool::UnusedCount<IntArgs>(), unused + 2);
  // Read again after release (the game never does), it shows cleared values...
  EXPECT_EQ(fired->customId, 0);
  EXPECT_EQ(fired->value, 0);
  // ...and the next Create hands the same instance out again.
  IntArgs* again = IntArgs::Create(1, 1);
  EXPECT_TRUE(again == fired || again == unheard);
  ReferencePool::Release(again);

  // Reference payloads are dropped on release, not kept alive by the pool.
  auto variable = std::make_shared<IntVariable>();
  events.Fire(this, IntVariableArgs::Create(65, variable));
  events.Update();
  EXPECT_EQ(variable.use_count(), 1);
}

TEST_F(EventPoolTest, AnEventNobodyHandlesIsDroppedSilently) {
  CapturedLog log;
  const size_t unused = ReferencePool::UnusedCount<PlainArgs>();
  events.Fire(this, PlainArgs::Create(20));
  events.Fire(this, nullptr);
  events.Update();
  EXPECT_EQ(log.Size(), 0u);
  EXPECT_EQ(ReferencePool::UnusedCount<PlainArgs>(), unused + 1);
}

// Unsubscribes another listener (a form closing another form) or subscribes a new one.
class Closer : public Listener {
 public:
  Closer(EventPool* pool, Listener* target, std::vector<std::string>* journal)
      : Listener("closer", journal), pool_(pool), target_(target) {}
  void OnIntClose(const void*, const GameEventArgs&) {
    Note("closing");
    pool_->Unsubscribe(IntArgs::EventId(), target_, &Listener::OnInt);
  }
  void OnIntOpen(const void*, const GameEventArgs&) {
    Note("opening");
    pool_->Subscribe(IntArgs::EventId(), target_, &Listener::OnInt);
  }
  // Subscribes to channels far beyond the ones in use, so the pool's tables grow.
  void OnIntGrow(const void*, const GameEventArgs&) {
    Note("growing");
    for (int id = 2000; id < 2100; ++id) pool_->Subscribe(id, target_, &Listener::OnOther);
    pool_->Subscribe(-5, target_, &Listener::OnOther);
  }
  void OnIntLeave(const void*, const GameEventArgs&) {
    Note("leaving");
    pool_->Unsubscribe(IntArgs::EventId(), this, &Closer::OnIntLeave);
  }

 private:
  EventPool* pool_;
  Listener* target_;
};

TEST_F(EventPoolTest, HandlersComingAndGoingDuringADispatch) {
  Listener form("form", &journal);
  Closer closer(&events, &form, &journal);
  const int id = IntArgs::EventId();

  // Removed by an earlier handler of the same event: it hears nothing more.
  events.Subscribe(id, &closer, &Closer::OnIntClose);
  events.Subscribe(id, &form, &Listener::OnInt);
  events.Fire(this, IntArgs::Create(1, 1));
  events.Fire(this, IntArgs::Create(1, 2));
  events.Update();
  EXPECT_EQ(Take(), (Journal{"closer: closing", "closer: closing"}));
  events.Unsubscribe(id, &closer, &Closer::OnIntClose);

  // Added by a handler: it hears from the next event on, not the one being delivered.
  events.Subscribe(id, &closer, &Closer::OnIntOpen);
  events.Fire(this, IntArgs::Create(1, 3));
  events.Fire(this, IntArgs::Create(1, 4));
  events.Update();
  EXPECT_EQ(Take(), (Journal{"closer: opening", "closer: opening", "form: int 4"}));
  events.Unsubscribe(id, &closer, &Closer::OnIntOpen);
  events.Unsubscribe(id, &form, &Listener::OnInt);

  // Subscribing elsewhere moves the tables in memory; delivery carries on unharmed.
  events.Subscribe(id, &closer, &Closer::OnIntGrow);
  events.Subscribe(id, &form, &Listener::OnInt);
  events.Fire(this, IntArgs::Create(1, 9));
  events.Fire(this, platform::ReferencePool::Acquire<PlainArgs>());
  events.Update();
  EXPECT_EQ(Take(), (Journal{"closer: growing", "form: int 9"}));
  EXPECT_EQ(events.Count(2099), 1u);
  EXPECT_EQ(events.Count(-5), 1u);
  events.Unsubscribe(id, &closer, &Closer::OnIntGrow);
  events.Unsubscribe(id, &form, &Listener::OnInt);

  // A handler that unsubscribes itself on first delivery (the A/B-test listeners).
  events.Subscribe(id, &closer, &Closer::OnIntLeave);
  events.Fire(this, IntArgs::Create(1, 5));
  events.Fire(this, IntArgs::Create(1, 6));
  events.Update();
  EXPECT_EQ(Take(), Journal{"closer: leaving"});
}

TEST_F(EventPoolTest, ClearReleasesWhatIsQueuedWithoutDelivering) {
  Listener l("l", &journal);
  events.Subscribe(IntArgs::EventId(), &l, &Listener::OnInt);
  events.Fire(this, IntArgs::Create(1, 1));
  const size_t acquired = ReferencePool::AcquiredCount<IntArgs>();
  events.Clear();
  EXPECT_EQ(ReferencePool::AcquiredCount<IntArgs>(), acquired - 1);
  events.Update();
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventPoolTest, ASubscriptionHandleEndsItsSubscription) {
  Listener l("l", &journal);
  const int id = IntArgs::EventId();
  const auto deliver = [&](int32_t v) {
    events.Fire(this, IntArgs::Create(1, v));
    events.Update();
    return Take();
  };
  {
    platform::EventSubscription sub = events.Listen(id, &l, &Listener::OnInt);
    EXPECT_TRUE(sub.Active());
    EXPECT_EQ(deliver(1), Journal{"l: int 1"});
    // Moving hands the subscription over; the moved-from handle ends nothing.
    platform::EventSubscription moved = std::move(sub);
    EXPECT_FALSE(sub.Active());
    sub.Reset();
    EXPECT_EQ(deliver(2), Journal{"l: int 2"});
    // Listening the same pair again into the same handle keeps it subscribed.
    moved = events.Listen(id, &l, &Listener::OnInt);
    EXPECT_EQ(deliver(3), Journal{"l: int 3"});
  }
  EXPECT_EQ(events.Count(id), 0u) << "going out of scope unsubscribes";
  EXPECT_TRUE(deliver(4).empty());

  // A group of subscriptions ends together, and holds a pair once.
  platform::EventSubscriptions group;
  group.Listen(events, id, &l, &Listener::OnInt);
  group.Listen(events, id, &l, &Listener::OnInt);
  group.Listen(events, LongArgs::EventId(), &l, &Listener::OnLong);
  EXPECT_EQ(group.Size(), 2u);
  EXPECT_EQ(deliver(5), Journal{"l: int 5"});
  group.Reset();
  EXPECT_EQ(events.Count(id), 0u);
  EXPECT_EQ(events.Count(LongArgs::EventId()), 0u);
}

TEST(EventSubscriptionTest, SafeWhenThePoolGoesFirst) {
  Journal journal;
  Listener l("l", &journal);
  platform::EventSubscription one;
  platform::EventSubscriptions group;
  {
    EventPool pool;
    one = pool.Listen(IntArgs::EventId(), &l, &Listener::OnInt);
    group.Listen(pool, LongArgs::EventId(), &l, &Listener::OnLong);
    EXPECT_TRUE(one.Active());
  }
  EXPECT_FALSE(one.Active());
  // Nothing left to unsubscribe from: ending them must not reach the dead pool (ASan sees it).
  one.Reset();
  group.Reset();
  EXPECT_TRUE(group.Empty());
}

// An argument declared as one aggregate: Create fills its fields in order, delivery hands it
// back with every field at its default (strings emptied, held payloads dropped).
struct LoadedFields {
  std::string assetName;
  float duration = 0;
  int count = 7;
  std::shared_ptr<int> payload;
};
class LoadedArgs : public platform::PooledEventArgs<LoadedArgs, LoadedFields> {};

struct LoadedListener {
  void OnLoaded(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const LoadedArgs&>(e);
    heard.push_back(args.assetName + " " + std::to_string(args.count) + " " +
                    std::to_string(*args.payload));
  }
  Journal heard;
};

TEST_F(EventPoolTest, AnAggregateArgumentIsFilledInOrderAndClearedToItsDefaults) {
  ReferencePool::ClearAll();
  LoadedListener l;
  platform::EventSubscription sub =
      events.Listen(LoadedArgs::EventId(), &l, &LoadedListener::OnLoaded);
  auto payload = std::make_shared<int>(42);
  LoadedArgs* fired = LoadedArgs::Create(std::string("Food.txt"), 0.5f, 3, payload);
  EXPECT_NE(LoadedArgs::EventId(), IntArgs::EventId());
  events.Fire(this, fired);
  events.Update();
  EXPECT_EQ(l.heard, Journal{"Food.txt 3 42"});
  EXPECT_EQ(payload.use_count(), 1);
  EXPECT_TRUE(fired->assetName.empty());
  EXPECT_EQ(fired->duration, 0);
  EXPECT_EQ(fired->count, 7);
  EXPECT_EQ(ReferencePool::UnusedCount<LoadedArgs>(), 1u);
}

}  // namespace
