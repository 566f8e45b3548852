#pragma once
// The game's pooled event arguments. `CustomEventArgs` carries only a CustomEventId;
// `CustomEventArgsOf<T>` carries an id and one value of type T. Every class is a channel of
// its own on the EventPool: CustomEventArgsOf<IntVariable> and CustomEventArgsOf<int32_t> never
// meet. Create takes an instance from the ReferencePool; the pool hands it back (Clear leaves
// CustomId Null and the value zero) once the EventPool has delivered it.
//
// The value types are limited to the channels the game listens on, so that a stray
// `long long` or `const char*` cannot open a channel nobody subscribes to. 64-bit values use
// int64_t (never `long`, which is 32 bits on some targets).
#include "core/events/CustomEventId.h"
#include "core/events/Variable.h"
#include "platform/framework/PooledEventArgs.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace gobble {

template <class T>
concept CustomEventValue = std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, std::string> || std::is_same_v<T, IntVariable> ||
    std::is_same_v<T, LongVariable> || std::is_same_v<T, Vector3Variable> ||
    std::is_same_v<T, BoolVariable> || std::is_same_v<T, ObjectVariable>;

struct CustomEventFields {
  CustomEventId CustomId = CustomEventId::Null;
};
class CustomEventArgs : public platform::PooledEventArgs<CustomEventArgs, CustomEventFields> {
 public:
  // The argument when `e` travels on this channel, else nullptr.
  static const CustomEventArgs* From(const platform::GameEventArgs& e) {
    return e.Id() == EventId() ? static_cast<const CustomEventArgs*>(&e) : nullptr;
  }
};

template <CustomEventValue T>
struct CustomEventValueFields {
  CustomEventId CustomId = CustomEventId::Null;
  T Value{};
};
template <CustomEventValue T>
class CustomEventArgsOf
    : public platform::PooledEventArgs<CustomEventArgsOf<T>, CustomEventValueFields<T>> {
 public:
  using ValueType = T;
  using Channel = platform::EventArgsOf<CustomEventArgsOf<T>>;

  static const CustomEventArgsOf* From(const platform::GameEventArgs& e) {
    return e.Id() == Channel::EventId() ? static_cast<const CustomEventArgsOf*>(&e) : nullptr;
  }
};

// Fire a plain event in one call.
inline void FireCustom(platform::EventPool& pool, const void* sender, CustomEventId customId) {
  pool.Fire(sender, CustomEventArgs::Create(customId));
}

// Fire an event with a value; the channel is the value's type (int32_t, int64_t, float,
// std::string or one of the holders).
template <CustomEventValue T>
void FireCustom(platform::EventPool& pool, const void* sender, CustomEventId customId, T value) {
  pool.Fire(sender, CustomEventArgsOf<T>::Create(customId, std::move(value)));
}

}  // namespace gobble
