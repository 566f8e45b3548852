#pragma once
// Base of everything attached to a GameObject: renderers, cameras, UI widgets, game logic.
//
// A component is owned by its object (GameObject::AddComponent) and knows it through Owner()
// (a raw pointer for use within a call; keep OwnerHandle() or a ComponentHandle across frames).
// It is live while it is enabled and its object is active in the hierarchy and not destroyed:
// OnEnable runs each time it becomes live and OnDisable each time it stops being live, always
// in pairs; OnDestroy runs once, when the component is removed or its object destroyed (after
// OnDisable). Hooks may change the scene: the tree checks state again after every hook.
//
// Components that the object-tree loader builds are copied from a prototype: the copy
// constructor copies the enabled flag and the derived class's fields, never the owner or id.
#include "platform/engine/scene/ComponentCast.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/engine/scene/SlotTable.h"

#include <algorithm>
#include <string_view>

namespace platform {

class GameObject;

class Component {
 public:
  Component() = default;
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  // The name the component is registered under in the ComponentFactory ("Camera", ...).
  virtual std::string_view TypeName() const = 0;

  // Null until attached.
  GameObject* Owner() const { return owner_; }
  ObjectHandle OwnerHandle() const;
  // The id behind ComponentHandle; null until attached.
  ObjectId Id() const { return id_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, attached, and its object active in the hierarchy and not destroyed.
  bool IsActiveAndEnabled() const { return live_; }

 protected:
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  template <class T>
  friend T* ComponentCast(Component* component);
  template <class... Kinds>
  friend uint32_t ComponentKinds(Component* component);
  // Runs OnEnable / OnDisable when the live state changed since the last hook.
  void SyncLive();

  GameObject* owner_ = nullptr;
  ObjectId id_;
  bool enabled_ = true;
  bool live_ = false;
  bool removed_ = false;  // detached by RemoveComponent or by its object's destruction
  int slot_ = -1;         // the complete class's ComponentCast slot, once attached
};

template <class... Kinds>
uint32_t ComponentKinds(Component* component) {
  static_assert(sizeof...(Kinds) <= 32, "one bit per kind");
  if (component == nullptr) return 0;
  auto ask = [component] {
    uint32_t kinds = 0;
    uint32_t bit = 1;
    ((kinds |= dynamic_cast<Kinds*>(component) != nullptr ? bit : 0u, bit <<= 1), ...);
    return kinds;
  };
  const int slot = component->slot_;
  if (slot < 0) return ask();
  std::vector<int64_t>& table = component_cast::kinds<Kinds...>;
  if (static_cast<size_t>(slot) >= table.size())
    table.resize(static_cast<size_t>(std::max(slot + 1, component_cast::SlotCount())), -1);
  int64_t& kinds = table[static_cast<size_t>(slot)];
  if (kinds < 0) kinds = ask();
  return static_cast<uint32_t>(kinds);
}

template <class T>
[[gnu::noinline]] T* component_cast::Slow(Component* component, int slot) {
  using Plain = std::remove_cv_t<T>;
  std::vector<std::ptrdiff_t>& table = offsets<Plain>;
  if (static_cast<size_t>(slot) >= table.size())
    table.resize(static_cast<size_t>(std::max(slot + 1, SlotCount())), kUnknown);
  T* typed = dynamic_cast<T*>(component);
  table[static_cast<size_t>(slot)] = typed == nullptr
                                         ? kNone
                                         : reinterpret_cast<const volatile char*>(typed) -
                                               reinterpret_cast<const volatile char*>(component);
  return typed;
}

template <class T>
T* ComponentCast(Component* component) {
  if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
    return component;
  } else {
    if (component == nullptr) return nullptr;
    const int slot = component->slot_;
    if (slot < 0) return dynamic_cast<T*>(component);
    const std::vector<std::ptrdiff_t>& table = component_cast::offsets<std::remove_cv_t<T>>;
    if (static_cast<size_t>(slot) < table.size()) {
      const std::ptrdiff_t offset = table[static_cast<size_t>(slot)];
      if (offset == component_cast::kNone) return nullptr;
      if (offset != component_cast::kUnknown)
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
    return component_cast::Slow<T>(component, slot);
  }
}

template <class T>
ComponentHandle<T>::ComponentHandle(T* component)
    : id_(component != nullptr ? static_cast<const Component*>(component)->Id() : ObjectId{}) {}

template <class T>
T* ComponentHandle<T>::Get() const {
  return static_cast<T*>(ObjectRegistry::Components().Get(id_));
}

}  // namespace platform
