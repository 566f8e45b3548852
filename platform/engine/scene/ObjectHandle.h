#pragma once
// A handle to a GameObject that is safe to keep across frames.
//
// Cheap to copy (two integers). Get() returns the object while it lives and nullptr once it
// was destroyed or reissued for pooled reuse (GameObject::Reissue), even if the memory or the
// slot has been reused since. The pointer Get() returns is for use within the current call
// only; keep the handle, not the pointer.
#include "platform/engine/scene/ObjectRegistry.h"
#include "platform/engine/scene/SlotTable.h"

namespace platform {

class ObjectHandle {
 public:
  ObjectHandle() = default;
  explicit ObjectHandle(ObjectId id) : id_(id) {}

  GameObject* Get() const { return ObjectRegistry::Objects().Get(id_); }
  bool IsValid() const { return Get() != nullptr; }
  explicit operator bool() const { return IsValid(); }
  // Only after checking IsValid() in the same call.
  GameObject* operator->() const { return Get(); }

  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }

  bool operator==(const ObjectHandle&) const = default;

 private:
  ObjectId id_;
};

}  // namespace platform

template <>
struct std::hash<platform::ObjectHandle> {
  size_t operator()(const platform::ObjectHandle& h) const noexcept {
    return std::hash<platform::ObjectId>()(h.Id());
  }
};
