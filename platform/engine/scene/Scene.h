#pragma once
// A scene: a named set of root objects and everything below them. Several scenes can be loaded
// side by side (SceneManager), each owning its objects.
//
// Destroyed objects and removed components are kept here until CollectDestroyed (the end of
// the frame), so pointers taken earlier in the same call stay readable. Destroying the scene
// destroys every object in it (hooks included) and frees them.
#include "platform/engine/scene/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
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
  template <class T>
  void GetComponents(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& root : roots_) root->GetComponentsInChildren(out, includeInactive);
  }

  // Destroys every root (see GameObject::Destroy).
  void DestroyAll();
  // Frees the objects and components destroyed or removed since the last call.
  void CollectDestroyed();
  size_t PendingDestroyedCount() const {
    return destroyedObjects_.size() + destroyedComponents_.size();
  }

 private:
  friend class GameObject;
  friend class SceneManager;

  std::string name_;
  bool tearingDown_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> destroyedObjects_;
  std::vector<std::unique_ptr<Component>> destroyedComponents_;
};

}  // namespace platform
