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
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/engine/scene/SlotTable.h"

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
  // Runs OnEnable / OnDisable when the live state changed since the last hook.
  void SyncLive();

  GameObject* owner_ = nullptr;
  ObjectId id_;
  bool enabled_ = true;
  bool live_ = false;
  bool removed_ = false;  // detached by RemoveComponent or by its object's destruction
};

template <class T>
ComponentHandle<T>::ComponentHandle(T* component)
    : id_(component != nullptr ? static_cast<const Component*>(component)->Id() : ObjectId{}) {}

template <class T>
T* ComponentHandle<T>::Get() const {
  return static_cast<T*>(ObjectRegistry::Components().Get(id_));
}

}  // namespace platform
