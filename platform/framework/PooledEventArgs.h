#pragma once
// A pooled event argument whose fields are declared once, as an aggregate:
//
//   struct LoadThingFields {
//     std::string assetName;
//     float duration = 0;
//     UserData userData;
//   };
//   class LoadThingEventArgs : public PooledEventArgs<LoadThingEventArgs, LoadThingFields> {};
//
//   pool.Fire(this, LoadThingEventArgs::Create(name, seconds, data));
//
// Create takes an instance from the ReferencePool and fills the fields in declaration order
// (brace rules: no narrowing). Clear, called when the pool hands the instance back, assigns a
// value-initialised aggregate, so a released argument holds every field's default again. The
// class is a channel of its own on the EventPool, like any EventArgsOf.
#include "platform/framework/EventPool.h"
#include "platform/framework/ReferencePool.h"

#include <utility>

namespace platform {

template <class Derived, class Fields>
class PooledEventArgs : public EventArgsOf<Derived>, public Fields {
 public:
  template <class... Values>
  static Derived* Create(Values&&... values) {
    Derived* e = ReferencePool::Acquire<Derived>();
    static_cast<Fields&>(*e) = Fields{std::forward<Values>(values)...};
    return e;
  }
  void Clear() override { static_cast<Fields&>(*this) = Fields{}; }
};

}  // namespace platform
