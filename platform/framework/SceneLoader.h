#pragma once
// Loads scene assets into the SceneManager, beside each other and beside the persistent
// scene, and unloads them again.
//
// A scene asset is an object-tree JSON document {"objects": [...]} (ObjectTreeLoader.h) that
// may also name the assets it needs first: "dependencies": ["Assets/...", ...]. Loading reads
// the document through the ResourceLoader, then each dependency (announced one by one), and
// only then builds the objects into a new scene named after the asset. Progress goes from 0
// (requested) through the dependencies to 1 (built).
//
// Promises:
// - every LoadScene ends in exactly one LoadSceneSuccessEventArgs or LoadSceneFailureEventArgs,
//   fired on the EventPool in a later frame or at once for a request refused outright (a
//   missing service, an empty name, a scene already loaded or loading); failures are logged;
// - a missing, empty or malformed document, or a failed dependency, builds nothing;
// - UnloadScene destroys the scene's objects at once and announces UnloadSceneSuccessEventArgs;
//   a scene that is not loaded (or still loading) gives UnloadSceneFailureEventArgs instead.
// Frame-thread only. Without an event pool nothing is announced (a Warning says so once).
#include "platform/framework/LoadCallbacks.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/framework/UserData.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ComponentFactory;
class EventPool;
class ObjectTree;
class ResourceLoader;
class Scene;
class SceneManager;

class SceneLoader : public ServiceComponent {
 public:
  SceneLoader() = default;
  ~SceneLoader() override;
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // Collaborators; none is owned.
  void SetSceneManager(SceneManager* scenes) { scenes_ = scenes; }
  void SetResourceLoader(ResourceLoader* loader) { loader_ = loader; }
  void SetComponentFactory(const ComponentFactory* factory) { factory_ = factory; }
  void SetEventPool(EventPool* events) { events_ = events; }

  void LoadScene(std::string_view sceneAssetName, int priority = 0, UserData userData = {});
  void UnloadScene(std::string_view sceneAssetName, UserData userData = {});

  bool SceneIsLoaded(std::string_view sceneAssetName) const;
  bool SceneIsLoading(std::string_view sceneAssetName) const;
  // Unloading takes effect at once, so no scene is ever in between.
  bool SceneIsUnloading(std::string_view sceneAssetName) const {
    (void)sceneAssetName;
    return false;
  }
  // In load order.
  std::vector<std::string> GetLoadedSceneAssetNames() const { return loaded_; }
  std::vector<std::string> GetLoadingSceneAssetNames() const;
  // Whether the asset's file exists (through the ResourceLoader).
  bool HasScene(std::string_view sceneAssetName) const;
  // The scene built from this asset, or nullptr. For use within the call.
  Scene* GetScene(std::string_view sceneAssetName) const;

  // Forgets pending loads (no notification); loaded scenes stay with the SceneManager.
  void Shutdown() override;

 private:
  using Clock = std::chrono::steady_clock;
  struct Loading {
    uint64_t ticket = 0;
    int priority = 0;
    UserData userData;
    Clock::time_point requested;
    std::shared_ptr<const ObjectTree> tree;
    std::vector<std::string> dependencies;
    int dependenciesLoaded = 0;
  };

  void OnDocument(const std::string& assetName, uint64_t ticket, const std::string& text);
  void OnDependency(const std::string& assetName, uint64_t ticket, const std::string& dependency);
  void Build(const std::string& assetName);
  // Drops the load under way, then Announce.
  void Fail(const std::string& assetName, const std::string& message, UserData userData);
  // Logs `message` as an Error and announces the failure.
  void Announce(const std::string& assetName, const std::string& message, UserData userData);
  Loading* Find(const std::string& assetName, uint64_t ticket);
  void FireProgress(const std::string& assetName, float progress, const UserData& userData);

  SceneManager* scenes_ = nullptr;
  ResourceLoader* loader_ = nullptr;
  const ComponentFactory* factory_ = nullptr;
  EventPool* events_ = nullptr;

  std::map<std::string, Loading, std::less<>> loading_;
  std::vector<std::string> loaded_;
  uint64_t nextTicket_ = 1;
  bool warnedNoEvents_ = false;
  // Pending loads hold this weakly: a read completing after the loader is gone does nothing.
  LoadGuard loadGuard_;
};

}  // namespace platform
