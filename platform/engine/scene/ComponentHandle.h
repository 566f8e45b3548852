#pragma once
// A typed handle to a Component that is safe to keep across frames.
//
// Like ObjectHandle: two integers, Get() gives the component while it is attached and alive,
// nullptr after it was removed, its object destroyed, or its object reissued for pooled reuse.
// A handle of a derived type converts to a handle of a base type.
#include "platform/engine/scene/ObjectRegistry.h"
#include "platform/engine/scene/SlotTable.h"

#include <type_traits>

namespace platform {

template <class T>
class ComponentHandle {
 public:
  ComponentHandle() = default;
  // From a component attached to an object (an unattached one gives an empty handle).
  explicit ComponentHandle(T* component);
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  ComponentHandle(const ComponentHandle<U>& other) : id_(other.Id()) {}  // NOLINT: implicit

  T* Get() const;
  bool IsValid() const { return ObjectRegistry::Components().IsLive(id_); }
  explicit operator bool() const { return IsValid(); }
  // Only after checking IsValid() in the same call.
  T* operator->() const { return Get(); }

  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }

  bool operator==(const ComponentHandle&) const = default;

 private:
  template <class U>
  friend class ComponentHandle;
  ObjectId id_;
};

}  // namespace platform

// The definitions need the complete Component; they live in Component.h.
