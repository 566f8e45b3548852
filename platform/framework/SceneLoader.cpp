/*
 * Drives a scene load as a chain of asynchronous steps: the request is recorded under its name,
 * the document is read and parsed, the listed dependencies are requested, and the last one to
 * arrive triggers the build. Between steps the whole state of a load lives in its map entry, and
 * the resource callbacks carry only the name and a ticket to find it again. Removing the entry
 * therefore ends a load, because callbacks that arrive later look it up and find nothing. A name
 * moves from the loading map to the loaded list during the build, and unloading takes it off that
 * list.
 */
#include "platform/framework/SceneLoader.h"

#include "platform/engine/JsonParse.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ObjectTree.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/ResourceLoader.h"
#include "platform/framework/SceneEvents.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {

SceneLoader::~SceneLoader() {
  Shutdown();
}

// Callbacks still queued in the resource loader need no cancelling: with the map empty, their
// lookup by name and ticket fails and they return. The loaded list is kept.
void SceneLoader::Shutdown() {
  loading_.clear();
}

bool SceneLoader::SceneIsLoaded(std::string_view sceneAssetName) const {
  return std::find(loaded_.begin(), loaded_.end(), sceneAssetName) != loaded_.end();
}

bool SceneLoader::SceneIsLoading(std::string_view sceneAssetName) const {
  return loading_.find(sceneAssetName) != loading_.end();
}

// The names come out in the map's sorted order, not in the order the loads were requested.
std::vector<std::string> SceneLoader::GetLoadingSceneAssetNames() const {
  std::vector<std::string> names;
  names.reserve(loading_.size());
  for (const auto& [name, loading] : loading_) names.push_back(name);
  return names;
}

bool SceneLoader::HasScene(std::string_view sceneAssetName) const {
  return loader_ != nullptr && loader_->HasAsset(sceneAssetName);
}

// The loader's own list is asked first, so a scene that the manager holds under this name but that
// was not loaded here gives nullptr.
Scene* SceneLoader::GetScene(std::string_view sceneAssetName) const {
  if (scenes_ == nullptr || !SceneIsLoaded(sceneAssetName)) return nullptr;
  return scenes_->GetScene(sceneAssetName);
}

void SceneLoader::LoadScene(std::string_view sceneAssetName, int priority, UserData userData) {
  const std::string asset(sceneAssetName);
  std::string why;
  // The first reason that applies is the one reported; a non-empty `why` is what marks the request
  // as refused.
  if (scenes_ == nullptr)
    why = "the scene loader has no scene manager";
  else if (loader_ == nullptr)
    why = "the scene loader has no resource loader";
  else if (factory_ == nullptr)
    why = "the scene loader has no component factory";
  else if (asset.empty())
    why = "the scene asset name is empty";
  else if (SceneIsLoaded(asset))
    why = "it is loaded already";
  else if (SceneIsLoading(asset))
    why = "it is loading already";
  if (!why.empty()) {
    // Refused outright: a load of the same name that is under way stays as it is.
    Announce(asset, fmt::format("Can not load scene '{}': {}.", asset, why), std::move(userData));
    return;
  }

  // The ticket tells apart two loads of one name. If load 1 is dropped by a shutdown and the name
  // is requested again as load 2, a late callback carrying ticket 1 no longer matches the entry.
  const uint64_t ticket = nextTicket_++;
  Loading& loading = loading_[asset];
  loading.ticket = ticket;
  loading.priority = priority;
  loading.userData = std::move(userData);
  loading.requested = Clock::now();
  FireProgress(asset, 0.0f, loading.userData);

  auto onLoaded = [this, ticket](const std::string& name, const std::string& data, float,
                                 const UserData&) { OnDocument(name, ticket, data); };
  auto onFailed = [this, ticket](const std::string& name, const std::string& message,
                                 const UserData&) {
    if (Loading* l = Find(name, ticket))
      Fail(name, fmt::format("Can not load scene '{}': {}", name, message), std::move(l->userData));
  };
  loader_->LoadAsset(asset, priority,
                     loadGuard_.Callbacks(std::move(onLoaded), std::move(onFailed)));
}

// Returns nullptr both for a name that is not loading and for one whose entry belongs to a newer
// request. The pointer refers into the map, so it is dead once the entry is erased by Fail or
// Build.
SceneLoader::Loading* SceneLoader::Find(const std::string& assetName, uint64_t ticket) {
  auto it = loading_.find(assetName);
  return it != loading_.end() && it->second.ticket == ticket ? &it->second : nullptr;
}

void SceneLoader::OnDocument(const std::string& assetName, uint64_t ticket,
                             const std::string& text) {
  Loading* loading = Find(assetName, ticket);
  if (loading == nullptr) return;  // dropped meanwhile (shutdown)
  // Checked again although LoadScene did so, since the factory can be replaced during the frames
  // between the request and the document's arrival.
  if (factory_ == nullptr) {
    Fail(assetName, fmt::format("Can not load scene '{}': no component factory.", assetName),
         std::move(loading->userData));
    return;
  }
  nlohmann::json document;
  std::string error;
  if (!ParseJsonBounded(text, document, error)) {
    Fail(assetName, fmt::format("Can not load scene '{}': {}", assetName, error),
         std::move(loading->userData));
    return;
  }
  // The order of the tests matters: operator[] on a non-const JSON object would insert a null for
  // a missing key, so contains has to come first.
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
    Fail(assetName,
         fmt::format("Can not load scene '{}': the document is not an object with an "
                     "\"objects\" array.",
                     assetName),
         std::move(loading->userData));
    return;
  }
  // The dependency list is ours; the object-tree reader sees only the objects.
  if (auto deps = document.find("dependencies"); deps != document.end()) {
    // A bad dependency entry, or a list that is not an array, costs only a Warning; the scene
    // still loads with the names that are usable.
    if (deps->is_array()) {
      for (const auto& dep : *deps) {
        if (dep.is_string() && !dep.get<std::string>().empty()) {
          loading->dependencies.push_back(dep.get<std::string>());
        } else {
          Log::Warning("Scene '{}': a dependency that is not an asset name is ignored.", assetName);
        }
      }
    } else {
      Log::Warning("Scene '{}': \"dependencies\" should be an array of asset names; ignored.",
                   assetName);
    }
    document.erase(deps);
  }
  // Parsing before any dependency is requested lets a broken tree fail early. The parsed tree then
  // waits in the entry until Build instantiates it.
  loading->tree = ObjectTreeLoader(*factory_).Parse(assetName, document.dump());
  if (loading->tree == nullptr) {
    Fail(assetName, fmt::format("Can not load scene '{}': it is not an object tree.", assetName),
         std::move(loading->userData));
    return;
  }
  if (loading->dependencies.empty()) {
    Build(assetName);
    return;
  }
  // Copied: a failure callback could end the load while the list is walked.
  const std::vector<std::string> dependencies = loading->dependencies;
  const int priority = loading->priority;
  // Each listed name gets its own request at the scene's priority. A name listed twice is loaded
  // and counted twice, so the count can still reach the size of the list.
  for (const std::string& dependency : dependencies) {
    auto onLoaded = [this, assetName, ticket](const std::string& name, const std::string&, float,
                                              const UserData&) {
      OnDependency(assetName, ticket, name);
    };
    auto onFailed = [this, assetName, ticket](const std::string& name, const std::string& message,
                                              const UserData&) {
      // Only the first failing dependency is announced: Fail erases the entry, so results of the
      // remaining ones find no load.
      if (Loading* l = Find(assetName, ticket))
        Fail(assetName,
             fmt::format("Can not load scene '{}': dependency asset '{}' failed: {}", assetName,
                         name, message),
             std::move(l->userData));
    };
    loader_->LoadAsset(dependency, priority,
                       loadGuard_.Callbacks(std::move(onLoaded), std::move(onFailed)));
  }
}

void SceneLoader::OnDependency(const std::string& assetName, uint64_t ticket,
                               const std::string& dependency) {
  Loading* loading = Find(assetName, ticket);
  if (loading == nullptr) return;
  const int total = static_cast<int>(loading->dependencies.size());
  ++loading->dependenciesLoaded;
  if (events_ != nullptr) {
    events_->Fire(
        this, LoadSceneDependencyAssetEventArgs::Create(
                  assetName, dependency, loading->dependenciesLoaded, total, loading->userData));
  }
  // Dividing by total + 1 reserves the last step for the build. With three dependencies the
  // progress is 0.25, 0.5 and 0.75, and Build then reports 1.
  FireProgress(assetName, static_cast<float>(loading->dependenciesLoaded) / (total + 1),
               loading->userData);
  if (loading->dependenciesLoaded >= total) Build(assetName);
}

void SceneLoader::Build(const std::string& assetName) {
  auto it = loading_.find(assetName);
  if (it == loading_.end()) return;
  // The entry is moved out and erased before the scene is created, so the name no longer counts as
  // loading when the outcome is announced. If creation fails, Fail finds no entry to erase and
  // just announces.
  Loading loading = std::move(it->second);
  loading_.erase(it);
  Scene* scene = scenes_ != nullptr ? scenes_->CreateScene(assetName) : nullptr;
  if (scene == nullptr) {
    Fail(assetName,
         fmt::format("Can not load scene '{}': the scene manager has no room for it.", assetName),
         std::move(loading.userData));
    return;
  }
  // Listed before the objects are instantiated, so SceneIsLoaded and GetScene already answer for
  // this scene while its tree is being built.
  loaded_.push_back(assetName);
  loading.tree->Instantiate(*scene);
  FireProgress(assetName, 1.0f, loading.userData);
  // Measured from the LoadScene call, so it includes time spent waiting in the resource queue and
  // for dependencies.
  const float seconds = std::chrono::duration<float>(Clock::now() - loading.requested).count();
  if (events_ != nullptr)
    events_->Fire(
        this, LoadSceneSuccessEventArgs::Create(assetName, seconds, std::move(loading.userData)));
}

// The user data is taken by value because callers move it out of the very entry that is erased
// here.
void SceneLoader::Fail(const std::string& assetName, const std::string& message,
                       UserData userData) {
  if (auto it = loading_.find(assetName); it != loading_.end()) loading_.erase(it);
  Announce(assetName, message, std::move(userData));
}

void SceneLoader::Announce(const std::string& assetName, const std::string& message,
                           UserData userData) {
  // Logged before the event pool is looked at, so a failure leaves a trace even when nobody can be
  // notified.
  Log::Error("{}", message);
  if (events_ == nullptr) {
    if (!warnedNoEvents_) Log::Warning("The scene loader has no event pool: loads go unannounced.");
    warnedNoEvents_ = true;
    return;
  }
  events_->Fire(this, LoadSceneFailureEventArgs::Create(assetName, message, std::move(userData)));
}

void SceneLoader::FireProgress(const std::string& assetName, float progress,
                               const UserData& userData) {
  if (events_ != nullptr)
    events_->Fire(this, LoadSceneUpdateEventArgs::Create(assetName, progress, userData));
}

// A load under way can't be cancelled through this call; it is refused and carries on. Refusals
// are logged as a Warning, not as an Error like failed loads.
void SceneLoader::UnloadScene(std::string_view sceneAssetName, UserData userData) {
  const std::string asset(sceneAssetName);
  std::string why;
  if (SceneIsLoading(asset))
    why = "it is still loading";
  else if (!SceneIsLoaded(asset))
    why = "it is not loaded";
  if (!why.empty()) {
    Log::Warning("Can not unload scene '{}': {}.", asset, why);
    if (events_ != nullptr)
      events_->Fire(this, UnloadSceneFailureEventArgs::Create(asset, std::move(userData)));
    return;
  }
  // The check above guarantees that the name is found, so erase never receives the end iterator.
  // The name goes first, which makes SceneIsLoaded false by the time the scene is destroyed.
  loaded_.erase(std::find(loaded_.begin(), loaded_.end(), asset));
  // Someone may have unloaded it behind our back; then there is nothing left to destroy.
  if (scenes_ != nullptr && scenes_->GetScene(asset) != nullptr) scenes_->UnloadScene(asset);
  if (events_ != nullptr)
    events_->Fire(this, UnloadSceneSuccessEventArgs::Create(asset, std::move(userData)));
}

}  // namespace platform
