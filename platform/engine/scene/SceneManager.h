#pragma once
// The scenes loaded side by side, plus the persistent scene whose objects outlive every load
// and unload (the framework's root object lives there).
//
// Scene names are unique among the loaded scenes. UnloadScene destroys the scene's objects at
// once (hooks run, handles go empty) and the scene leaves the list, so a scene of the same name
// can be created in the same frame; its memory is freed at EndOfFrame, which also frees every
// object destroyed during the frame. Call EndOfFrame once per frame, after the last code that
// may hold raw pointers has run.
#include "platform/engine/scene/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SceneManager {
 public:
  static constexpr std::string_view kPersistentSceneName = "Persistent";

  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  Scene& Persistent() { return *persistent_; }
  // Moves a root (or any object, which then becomes a root) to the persistent scene.
  bool KeepAcrossScenes(GameObject& object) { return persistent_->Adopt(object); }

  // A new empty scene; nullptr with a Warning when the name is empty, the persistent scene's,
  // or already loaded.
  Scene* CreateScene(std::string name);
  // A loaded scene (the persistent one included) or nullptr.
  Scene* GetScene(std::string_view name) const;
  // False with a Warning for an unknown name or the persistent scene.
  bool UnloadScene(std::string_view name);
  // Loaded scenes in load order, without the persistent one.
  size_t SceneCount() const { return scenes_.size(); }
  Scene* SceneAt(size_t index) const {
    return index < scenes_.size() ? scenes_[index].get() : nullptr;
  }

  void EndOfFrame();

 private:
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<std::unique_ptr<Scene>> unloaded_;  // freed at EndOfFrame
};

}  // namespace platform
