/*
 * Sends event arguments through a queue and checks that a reference pool recycles them. Each
 * argument class has its own event id, so the payload type selects the handlers, and the custom id
 * tells events apart within that channel. An argument is created from the pool, queued by Fire,
 * delivered by Update and then released, which clears it. Recorder supplies the handlers and logs
 * what reaches them, so a test can compare one list for content and order.
 */
#include "core/events/CustomEventArgs.h"
#include "core/events/GameEndEventArgs.h"
#include "core/events/GameStartEventArgs.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/ReferencePool.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gobble {
namespace {

using platform::GameEventArgs;

// Records what each channel delivers, in delivery order.
struct Recorder {
  std::vector<std::string> log;

  void OnPlain(const void*, const GameEventArgs& e) {
    // From gives null for an argument of another channel, so this also catches a wrong delivery.
    // ASSERT leaves the handler before the null pointer is used.
    const auto* args = CustomEventArgs::From(e);
    ASSERT_NE(args, nullptr);
    log.push_back(std::string("plain:") + ToString(args->CustomId));
  }
  void OnInt(const void*, const GameEventArgs& e) {
    const auto* args = CustomEventArgsOf<int32_t>::From(e);
    ASSERT_NE(args, nullptr);
    log.push_back(std::string("int:") + ToString(args->CustomId) + "=" +
                  std::to_string(args->Value));
  }
  void OnIntVariable(const void*, const GameEventArgs& e) {
    const auto* args = CustomEventArgsOf<IntVariable>::From(e);
    ASSERT_NE(args, nullptr);
    // The payload is a wrapper, so the number sits one level deeper than in the handler for plain
    // integers.
    log.push_back(std::string("IntVariable:") + ToString(args->CustomId) + "=" +
                  std::to_string(args->Value.Value));
  }
  void OnLong(const void*, const GameEventArgs& e) {
    const auto* args = CustomEventArgsOf<int64_t>::From(e);
    ASSERT_NE(args, nullptr);
    log.push_back(std::string("long:") + ToString(args->CustomId) + "=" +
                  std::to_string(args->Value));
  }
  // These two ignore the argument, since only the moment of delivery matters to the log.
  void OnGameStart(const void*, const GameEventArgs&) { log.push_back("start"); }
  void OnGameEnd(const void*, const GameEventArgs&) { log.push_back("end"); }
};

TEST(CustomEventArgs, EveryArgumentClassIsItsOwnChannel) {
  const std::vector<int> ids = {
      CustomEventArgs::EventId(),
      CustomEventArgsOf<int32_t>::EventId(),
      CustomEventArgsOf<int64_t>::EventId(),
      CustomEventArgsOf<float>::EventId(),
      CustomEventArgsOf<std::string>::EventId(),
      CustomEventArgsOf<IntVariable>::EventId(),
      CustomEventArgsOf<LongVariable>::EventId(),
      CustomEventArgsOf<Vector3Variable>::EventId(),
      CustomEventArgsOf<BoolVariable>::EventId(),
      CustomEventArgsOf<ObjectVariable>::EventId(),
      GameStartEventArgs::EventId(),
      GameEndEventArgs::EventId(),
  };
  // A set drops duplicates, so equal sizes mean that no two classes share a channel, not even
  // int32_t and IntVariable, which both carry an integer.
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());

  // An instance reports its class's channel, and From refuses an argument of another channel.
  auto* args = CustomEventArgsOf<IntVariable>::Create(CustomEventId::Upgrade, IntVariable(4));
  EXPECT_EQ(args->Id(), CustomEventArgsOf<IntVariable>::EventId());
  EXPECT_EQ(CustomEventArgsOf<int32_t>::From(*args), nullptr);
  EXPECT_EQ(CustomEventArgs::From(*args), nullptr);
  EXPECT_EQ(CustomEventArgsOf<IntVariable>::From(*args), args);
  // This argument was never fired, so no event pool will release it and the test has to.
  platform::ReferencePool::Release(args);
}

TEST(CustomEventArgs, ReleaseClearsAndTheNextCreateReusesTheInstance) {
  auto* plain = CustomEventArgs::Create(CustomEventId::Sell);
  EXPECT_EQ(plain->CustomId, CustomEventId::Sell);
  platform::ReferencePool::Release(plain);
  EXPECT_EQ(plain->CustomId, CustomEventId::Null);  // still owned by the pool's free list
  // The same address has to come back. The release below depends on that, since the result of this
  // call is not stored.
  EXPECT_EQ(CustomEventArgs::Create(CustomEventId::Test), plain);
  platform::ReferencePool::Release(plain);

  // 2 to the power of 40 needs more than 32 bits, so a narrowed payload would show. The int64_t
  // operand is needed for the shift itself, which would be undefined on a 32-bit int.
  auto* coin = CustomEventArgsOf<int64_t>::Create(CustomEventId::Coin, int64_t{1} << 40);
  EXPECT_EQ(coin->CustomId, CustomEventId::Coin);
  EXPECT_EQ(coin->Value, int64_t{1} << 40);
  platform::ReferencePool::Release(coin);
  EXPECT_EQ(coin->CustomId, CustomEventId::Null);
  // Clearing resets the payload as well, to the empty value of its type: 0 here, an empty string
  // and a zero vector below.
  EXPECT_EQ(coin->Value, 0);

  auto* text = CustomEventArgsOf<std::string>::Create(CustomEventId::Test, "hello");
  platform::ReferencePool::Release(text);
  EXPECT_TRUE(text->Value.empty());

  auto* top = CustomEventArgsOf<Vector3Variable>::Create(CustomEventId::HeroTopPoint,
                                                         Vector3Variable(1.0f, 2.5f, -3.0f));
  EXPECT_EQ(top->Value.Value, glm::vec3(1.0f, 2.5f, -3.0f));
  platform::ReferencePool::Release(top);
  EXPECT_EQ(top->Value.Value, glm::vec3(0.0f));

  // An object reference is dropped on release, so the pool never keeps a target alive.
  auto target = std::make_shared<int>(7);
  auto* object =
      CustomEventArgsOf<ObjectVariable>::Create(CustomEventId::Test, ObjectVariable(target));
  EXPECT_EQ(object->Value.Lock<int>(), target);
  platform::ReferencePool::Release(object);
  EXPECT_FALSE(object->Value.HasValue());
  // use_count counts owning references only, so 1 means that target is the sole owner left. A
  // remaining weak reference would not show here, which is why HasValue is checked too.
  EXPECT_EQ(target.use_count(), 1);
}

TEST(ObjectVariable, WeakReferenceReportsWhenTheTargetIsGone) {
  auto target = std::make_shared<std::string>("camera point");
  // The braces matter: with parentheses this line would declare a function with a parameter named
  // target.
  ObjectVariable holder{std::weak_ptr<std::string>(target)};
  ASSERT_NE(holder.Lock<std::string>(), nullptr);
  EXPECT_EQ(*holder.Lock<std::string>(), "camera point");
  EXPECT_EQ(holder.Lock<int>(), nullptr);  // another type is not handed out
  target.reset();
  // HasValue tells that something was set, not that it is still alive, so a caller has to test the
  // result of Lock.
  EXPECT_TRUE(holder.HasValue());
  EXPECT_EQ(holder.Lock<std::string>(), nullptr);

  holder.Set(42);  // a plain handle value
  ASSERT_NE(holder.As<int>(), nullptr);
  EXPECT_EQ(*holder.As<int>(), 42);
  // As matches the exact stored type. An int is not handed out as a long, even on platforms where
  // both have the same size.
  EXPECT_EQ(holder.As<long>(), nullptr);
}

TEST(CustomEventArgs, UpgradeDeliversPlainThenIntVariableAndNothingOnTheIntChannel) {
  platform::EventPool pool;
  Recorder recorder;
  pool.Subscribe(CustomEventArgs::EventId(), &recorder, &Recorder::OnPlain);
  pool.Subscribe(CustomEventArgsOf<int32_t>::EventId(), &recorder, &Recorder::OnInt);
  pool.Subscribe(CustomEventArgsOf<IntVariable>::EventId(), &recorder, &Recorder::OnIntVariable);

  // Both events carry the same custom id but differ in payload type, so they take different
  // channels. The int32_t handler is subscribed as well and has to stay silent, because the
  // wrapper is not converted to its number.
  FireCustom(pool, &recorder, CustomEventId::Upgrade);
  FireCustom(pool, &recorder, CustomEventId::Upgrade, IntVariable(4));
  EXPECT_TRUE(recorder.log.empty());  // queued, not delivered inside Fire

  pool.Update();
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"plain:Upgrade", "IntVariable:Upgrade=4"}));
  EXPECT_EQ(pool.QueuedCount(), 0u);
}

TEST(CustomEventArgs, EachChannelReachesOnlyItsOwnHandlers) {
  platform::EventPool pool;
  Recorder recorder;
  pool.Subscribe(CustomEventArgsOf<int64_t>::EventId(), &recorder, &Recorder::OnLong);
  pool.Subscribe(CustomEventArgsOf<int32_t>::EventId(), &recorder, &Recorder::OnInt);
  pool.Subscribe(GameStartEventArgs::EventId(), &recorder, &Recorder::OnGameStart);
  pool.Subscribe(GameEndEventArgs::EventId(), &recorder, &Recorder::OnGameEnd);

  // The argument type at the call picks the channel: int64_t goes to the long handler, while the
  // plain literal 3 below is an int and goes to the int32_t handler.
  FireCustom(pool, nullptr, CustomEventId::Coin, int64_t{5'000'000'000});
  FireCustom(pool, nullptr, CustomEventId::FoodChange, 3);
  // An event without a subscriber is dropped quietly and does not hold up those queued behind it.
  FireCustom(pool, nullptr, CustomEventId::KcalTip, LongVariable(12));  // nobody listens
  FireCustom(pool, nullptr, CustomEventId::GamePlay);                   // nobody listens
  // End is fired before start although start was subscribed first, so the expected log proves that
  // firing order decides.
  pool.Fire(nullptr, GameEndEventArgs::Create());
  pool.Fire(nullptr, GameStartEventArgs::Create());
  pool.Update();

  EXPECT_EQ(recorder.log,
            (std::vector<std::string>{"long:Coin=5000000000", "int:FoodChange=3", "end", "start"}));
}

TEST(CustomEventArgs, DeliveredArgumentsGoBackToThePoolCleared) {
  platform::EventPool pool;
  Recorder recorder;
  pool.Subscribe(CustomEventArgsOf<int32_t>::EventId(), &recorder, &Recorder::OnInt);
  // The pool's counters are shared with other tests in the process, so the result is compared with
  // this starting value and not with zero.
  const size_t acquiredBefore =
      platform::ReferencePool::AcquiredCount<CustomEventArgsOf<int32_t>>();

  auto* args = CustomEventArgsOf<int32_t>::Create(CustomEventId::BuffStart, 2);
  // Fire takes over the argument, and it is released after delivery. The test keeps the pointer
  // only to inspect the cleared instance and must not release it again.
  pool.Fire(nullptr, args);
  FireCustom(pool, nullptr, CustomEventId::RoleChange, 9);  // delivered too, then released
  pool.Update();

  EXPECT_EQ(platform::ReferencePool::AcquiredCount<CustomEventArgsOf<int32_t>>(), acquiredBefore);
  EXPECT_EQ(args->CustomId, CustomEventId::Null);
  EXPECT_EQ(args->Value, 0);
}

TEST(CustomEventId, NamesForLogLines) {
  // STREQ compares the characters, where EXPECT_EQ on two C strings would compare addresses.
  EXPECT_STREQ(ToString(CustomEventId::EatAnimationPercentPk), "EatAnimationPercentPk");
  EXPECT_STREQ(ToString(CustomEventId::CloseUpgradeForm), "CloseUpgradeForm");
  // A number without an enumerator still gives text, so a log line has something to print.
  EXPECT_STREQ(ToString(static_cast<CustomEventId>(200)), "Unknown");
}

}  // namespace
}  // namespace gobble
