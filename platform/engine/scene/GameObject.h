#pragma once
// One object of the scene tree: a name, a layer, an optional tag, an active flag, a Transform,
// children and components.
//
// Objects are made by Scene::CreateObject or GameObject::CreateChild and owned by the tree:
// a root by its scene, a child by its parent. Keep an ObjectHandle (Handle()) across frames,
// never the pointer.
//
// Active: ActiveSelf is the object's own flag; ActiveInHierarchy is true when the object and
// all its ancestors are active. Components go live and dead with it (see Component.h).
//
// Destroy: takes effect at once. The object and its descendants are marked destroyed, their
// components get OnDisable (if live) and then OnDestroy, all their handles go empty, and the
// subtree leaves the tree. The memory stays valid until the scene's CollectDestroyed (the end
// of the frame, SceneManager::EndOfFrame), so raw pointers taken earlier in the same call
// remain safe to read.
//
// Reissue: gives the object, its descendants and their components new ids, so handles taken
// before (for example by a task of the previous user of a pooled object) read as empty, while
// the objects themselves stay as they are.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/engine/scene/Transform.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class Scene;

class GameObject {
 public:
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  ObjectHandle Handle() const { return ObjectHandle(id_); }
  Scene* GetScene() const { return scene_; }
  bool IsDestroyed() const { return destroyed_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }  // empty: no tag
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  // Layer ids are 0..31 (see Layers.h); anything else is refused with a Warning.
  int Layer() const { return layer_; }
  bool SetLayer(int layer);
  bool SetLayerRecursively(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  // Hierarchy.
  GameObject* Parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: a root of the parent's scene, or of its own
  // scene). With worldPositionStays the world position, rotation and (lossy) scale are kept
  // and the local values recomputed; otherwise the local values are kept. Refused with a
  // Warning when either object is destroyed or `parent` is this object or one of its
  // descendants.
  bool SetParent(GameObject* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  GameObject* ChildAt(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);  // clamped to the last place
  bool IsDescendantOf(const GameObject& ancestor) const;
  // A new active child with an identity local transform; nullptr if this object is destroyed.
  GameObject* CreateChild(std::string name);

  // Finding. Inactive objects are found too.
  // The first direct child with this name.
  GameObject* FindChild(std::string_view name) const;
  // A descendant by a path of names below this object: "a/b/c". Where siblings share a name,
  // each is tried in order. The empty path is this object; an empty segment ("a//b", "/a",
  // "a/") matches nothing.
  GameObject* Find(std::string_view path) const;
  // The first descendant (not this object) with this name, depth first in child order.
  GameObject* FindDescendant(std::string_view name) const;
  // The path below `ancestor` that leads here ("" for the ancestor itself), or nothing when
  // this object is not below it.
  std::optional<std::string> PathBelow(const GameObject& ancestor) const;

  // Components. AddComponent returns nullptr (with a Warning) on a destroyed object; the new
  // component goes live at once when it is enabled and the object active in the hierarchy.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = ComponentCast<T>(c.get())) return typed;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* typed = ComponentCast<T>(c.get())) out.push_back(typed);
  }
  // This object first, then its descendants depth first; inactive ones only on request.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : children_)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  // Runs the component's OnDisable (if live) and OnDestroy, ends its handles and detaches it.
  // Its memory stays valid until the scene's CollectDestroyed. False if it is not on this
  // object.
  bool RemoveComponent(Component* component);
  template <class T>
  bool RemoveComponent() {
    return RemoveComponent(GetComponent<T>());
  }
  size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(size_t index) const {
    return index < components_.size() ? components_[index].get() : nullptr;
  }

  void Destroy();
  void Reissue();

 private:
  friend class Scene;
  using Children = std::vector<std::unique_ptr<GameObject>>;

  GameObject(Scene& scene, GameObject* parent, std::string name);

  // Finds a path of names among `level` and below (see Find).
  static GameObject* FindInLevel(const Children& level, std::string_view path);
  void CollectSubtree(std::vector<GameObject*>& out);
  // Recomputes activeInHierarchy below here, then runs the component hooks it calls for.
  void RefreshActive();
  void PropagateActive(std::vector<GameObject*>& changed);
  // Takes this object's ownership out of its parent's children or its scene's roots.
  std::unique_ptr<GameObject> TakeFromOwner();
  void SetSceneRecursively(Scene* scene);
  Children& Siblings() const;

  ObjectId id_;
  Scene* scene_;
  GameObject* parent_;
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  Transform transform_{*this};
  Children children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
