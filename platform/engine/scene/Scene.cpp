#include "platform/engine/scene/Scene.h"

#include "platform/engine/Log.h"

namespace platform {

Scene::~Scene() {
  DestroyAll();
  CollectDestroyed();
  ++structureVersion_;
}

GameObject* Scene::CreateObject(std::string name) {
  if (tearingDown_) {
    Log::Warning("Scene '{}' is being destroyed: can not create the object '{}'.", name_, name);
    return nullptr;
  }
  roots_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, nullptr, std::move(name))));
  return roots_.back().get();
}

bool Scene::Adopt(GameObject& object) {
  if (object.IsDestroyed()) {
    Log::Warning("GameObject '{}' is destroyed: it can not move to the scene '{}'.", object.Name(),
                 name_);
    return false;
  }
  if (tearingDown_) {
    Log::Warning("Scene '{}' is being destroyed: it can not take the object '{}'.", name_,
                 object.Name());
    return false;
  }
  if (!object.SetParent(nullptr, true)) return false;
  if (object.scene_ == this) return true;
  std::unique_ptr<GameObject> owned = object.TakeFromOwner();
  object.SetSceneRecursively(this);
  roots_.push_back(std::move(owned));
  Touch();
  return true;
}

GameObject* Scene::Find(std::string_view path) const {
  return GameObject::FindInLevel(roots_, path);
}

GameObject* Scene::FindObject(std::string_view name) const {
  for (const auto& root : roots_) {
    if (root->Name() == name) return root.get();
    if (GameObject* found = root->FindDescendant(name)) return found;
  }
  return nullptr;
}

void Scene::DestroyAll() {
  // Hooks may destroy other roots or create new ones; creating is refused while tearing down,
  // so the loop ends.
  const bool wasTearingDown = tearingDown_;
  tearingDown_ = true;
  while (!roots_.empty()) roots_.back()->Destroy();
  tearingDown_ = wasTearingDown;
}

void Scene::CollectDestroyed() {
  // Freeing runs no hooks, so nothing is added to the lists while they are cleared.
  destroyedComponents_.clear();
  destroyedObjects_.clear();
}

}  // namespace platform
