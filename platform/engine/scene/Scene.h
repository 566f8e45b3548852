#pragma once
// A scene: a named set of root objects and everything below them. Several scenes can be loaded
// side by side (SceneManager), each owning its objects.
//
// Destroyed objects and removed components are kept here until CollectDestroyed (the end of
// the frame), so pointers taken earlier in the same call stay readable. Destroying the scene
// destroys every object in it (hooks included) and frees them.
#include "platform/engine/scene/GameObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace platform {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) { ++structureVersion_; }
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }

  // A new active root object; nullptr (with a Warning) while the scene is being torn down.
  GameObject* CreateObject(std::string name);
  size_t RootCount() const { return roots_.size(); }
  GameObject* RootAt(size_t index) const {
    return index < roots_.size() ? roots_[index].get() : nullptr;
  }
  // Makes `object` a root of this scene (world placement kept), wherever it was before.
  bool Adopt(GameObject& object);

  // By path from the scene: the first segment names a root ("Root/a/b"); see GameObject::Find.
  GameObject* Find(std::string_view path) const;
  // The first object with this name: each root, then its descendants, depth first.
  GameObject* FindObject(std::string_view name) const;
  // Every root's GetComponentsInChildren, in the same order. The lists are kept per type
  // between calls and made again only after the tree's components or order changed, so the
  // systems that ask every frame do not walk the whole tree each time.
  template <class T>
  void GetComponents(std::vector<T*>& out, bool includeInactive = false) const {
    for (const Found& f : Listed<std::remove_cv_t<T>>())
      if (includeInactive || f.component->Owner()->ActiveInHierarchy())
        out.push_back(static_cast<std::remove_cv_t<T>*>(f.typed));
  }
  // The same, as the components themselves: for a T that is an interface rather than a
  // component class.
  template <class T>
  void GetComponentsOfType(std::vector<Component*>& out, bool includeInactive = false) const {
    for (const Found& f : Listed<std::remove_cv_t<T>>())
      if (includeInactive || f.component->Owner()->ActiveInHierarchy()) out.push_back(f.component);
  }

  // Destroys every root (see GameObject::Destroy).
  void DestroyAll();
  // Frees the objects and components destroyed or removed since the last call.
  void CollectDestroyed();
  size_t PendingDestroyedCount() const {
    return destroyedObjects_.size() + destroyedComponents_.size();
  }
  // Counts every change of any scene's tree that Touch counts, and every scene made or gone:
  // while it stays the same, every object of every scene keeps its place and its components
  // (their fields, flags and transforms may change). Frame thread only.
  static uint64_t StructureVersion() { return structureVersion_; }

 private:
  friend class GameObject;
  friend class SceneManager;

  struct Found {
    Component* component;
    void* typed;  // the same component as a T*
  };
  struct Listing {
    uint64_t version = 0;
    std::vector<Found> found;
  };

  // Called on every change of which components the tree holds or of their order: a component
  // added or removed, an object destroyed, moved, reordered, or taken into or out of the scene.
  void Touch() {
    ++version_;
    ++structureVersion_;
  }
  template <class T>
  const std::vector<Found>& Listed() const {
    static const char key = 0;  // one per type
    Listing& listing = listings_[&key];
    if (listing.version != version_) {
      listing.found.clear();
      for (const auto& root : roots_) List<T>(*root, listing.found);
      listing.version = version_;
    }
    return listing.found;
  }
  template <class T>
  static void List(const GameObject& object, std::vector<Found>& out) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
      Component* c = object.ComponentAt(i);
      if (T* typed = ComponentCast<T>(c)) out.push_back({c, typed});
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) List<T>(*object.ChildAt(i), out);
  }

  std::string name_;
  bool tearingDown_ = false;
  uint64_t version_ = 1;  // listings start at 0, so each is made on first use
  inline static uint64_t structureVersion_ = 0;
  mutable std::unordered_map<const void*, Listing> listings_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> destroyedObjects_;
  std::vector<std::unique_ptr<Component>> destroyedComponents_;
};

}  // namespace platform
