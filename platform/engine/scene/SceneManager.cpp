#include "platform/engine/scene/SceneManager.h"

#include "platform/engine/Log.h"

#include <algorithm>

namespace platform {

SceneManager::SceneManager()
    : persistent_(std::make_unique<Scene>(std::string(kPersistentSceneName))) {}

SceneManager::~SceneManager() {
  // Loaded scenes go first, newest first, so the persistent objects they may refer to in their
  // hooks are still there.
  while (!scenes_.empty()) {
    scenes_.back()->DestroyAll();
    scenes_.back()->tearingDown_ = true;
    unloaded_.push_back(std::move(scenes_.back()));
    scenes_.pop_back();
  }
  persistent_->DestroyAll();
  EndOfFrame();
}

Scene* SceneManager::CreateScene(std::string name) {
  if (name.empty() || GetScene(name) != nullptr) {
    Log::Warning("Can not create the scene '{}': {}.", name,
                 name.empty() ? "a scene needs a name" : "a scene of that name is loaded");
    return nullptr;
  }
  scenes_.push_back(std::make_unique<Scene>(std::move(name)));
  return scenes_.back().get();
}

Scene* SceneManager::GetScene(std::string_view name) const {
  if (name == persistent_->Name()) return persistent_.get();
  for (const auto& scene : scenes_)
    if (scene->Name() == name) return scene.get();
  return nullptr;
}

bool SceneManager::UnloadScene(std::string_view name) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(),
                         [name](const std::unique_ptr<Scene>& s) { return s->Name() == name; });
  if (it == scenes_.end()) {
    Log::Warning("Can not unload the scene '{}': {}.", name,
                 name == persistent_->Name() ? "the persistent scene stays" : "it is not loaded");
    return false;
  }
  // Out of the list before its objects go, so hooks that look scenes up no longer find it.
  std::unique_ptr<Scene> scene = std::move(*it);
  scenes_.erase(it);
  Scene* raw = scene.get();
  unloaded_.push_back(std::move(scene));
  raw->DestroyAll();
  // Whoever still holds the pointer this frame can no longer put objects into it.
  raw->tearingDown_ = true;
  return true;
}

void SceneManager::EndOfFrame() {
  // Freeing a scene runs no hooks (its objects were destroyed when it was unloaded), so the
  // lists do not change while they are walked.
  unloaded_.clear();
  persistent_->CollectDestroyed();
  for (const auto& scene : scenes_) scene->CollectDestroyed();
}

}  // namespace platform
