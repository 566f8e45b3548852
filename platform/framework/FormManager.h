#pragma once
// Opens, closes and pools UI forms by layout asset in UI groups with depth and pause rules.
//
// A form instance is the object tree built from its layout (an object-tree JSON document, see
// ObjectTreeLoader.h) under its group's object; the FormLogic on the layout's root is its
// behaviour. Groups live under one root object of the persistent scene.
//
// Promises:
// - OpenUIForm returns a new serial id (1, 2, ...) for every accepted request, or 0 (with an
//   Error) for an empty asset name or an unknown group. A closed instance of the same asset is
//   reused at once (no OnInit again); a layout already read is instantiated at once; otherwise
//   the layout loads through the ResourceLoader and the form opens in a later frame. Whatever
//   the path, OpenUIFormSuccessEventArgs or OpenUIFormFailureEventArgs is fired for the
//   serial id (queued on the EventPool).
// - A layout that does not load or parse, or whose root has no FormLogic, fails the open: the
//   failure event and one Error line naming the asset. Nothing is left in the scene.
// - Layout problems that leave the form usable (a missing field, a handler name the logic does
//   not know, a dangling reference) are Warnings naming the file and the object; the form
//   opens.
// - Closing a form that is still loading cancels it: when its layout arrives nothing opens and
//   no event fires. Closing an unknown serial id is a Warning.
// - Closed instances are kept (inactive) for reuse, up to InstanceCapacity per asset; beyond
//   that they are destroyed.
// - Updates reach every open form that is not paused, once a frame.
// Frame-thread only.
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/engine/scene/ObjectTree.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/FormGroup.h"
#include "platform/framework/FormLogic.h"
#include "platform/framework/LoadCallbacks.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/framework/UserData.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class EventPool;
class GameEventArgs;
class ResourceLoader;

class FormManager : public ServiceComponent {
 public:
  static constexpr size_t kDefaultInstanceCapacity = 8;
  static constexpr std::string_view kRootName = "UI Form Instances";

  FormManager();
  ~FormManager() override;
  FormManager(const FormManager&) = delete;
  FormManager& operator=(const FormManager&) = delete;

  // Wiring. Without a scene manager or a component factory the manager uses private ones (a
  // Warning says so at the first open); without a loader layouts can not load; without an
  // event pool no notification is fired.
  void SetSceneManager(SceneManager* scenes);
  void SetComponentFactory(const ComponentFactory* factory);
  void SetResourceLoader(ResourceLoader* loader) { loader_ = loader; }
  void SetEventPool(EventPool* events) { events_ = events; }
  bool HasResourceLoader() const { return loader_ != nullptr; }
  bool HasEventPool() const { return events_ != nullptr; }
  // Called on every new group object (the game adds its group helper there).
  void SetGroupHelperCreator(std::function<void(GameObject& groupObject)> creator) {
    groupHelperCreator_ = std::move(creator);
  }
  void SetInstanceCapacity(size_t capacity) { capacity_ = capacity; }
  size_t InstanceCapacity() const { return capacity_; }

  // Groups. False with a Warning for an empty or taken name.
  bool AddUIGroup(std::string_view name, int depth = 0);
  bool HasUIGroup(std::string_view name) const { return GetUIGroup(name) != nullptr; }
  FormGroup* GetUIGroup(std::string_view name) const;
  size_t UIGroupCount() const { return groups_.size(); }
  std::vector<FormGroup*> AllUIGroups() const;

  // Opening.
  int OpenUIForm(const std::string& assetName, const std::string& groupName, int priority = 0,
                 bool pauseCoveredUIForm = false, UserData userData = {});

  // Queries. Open forms only, unless the name says loading.
  bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
  bool HasUIForm(std::string_view assetName) const { return GetUIForm(assetName) != nullptr; }
  FormLogic* GetUIForm(int serialId) const;
  FormLogic* GetUIForm(std::string_view assetName) const;
  std::vector<FormLogic*> GetUIForms(std::string_view assetName) const;
  std::vector<FormLogic*> GetAllLoadedUIForms() const;
  bool IsLoadingUIForm(int serialId) const { return loading_.count(serialId) != 0; }
  bool IsLoadingUIForm(std::string_view assetName) const;
  std::vector<int> GetAllLoadingUIFormSerialIds() const;
  // Whether the form is open in this manager.
  bool IsValidUIForm(const FormLogic* form) const;
  // Closed instances kept for reuse.
  size_t PooledInstanceCount(std::string_view assetName) const;
  // The layout read for an asset (null before its first load).
  std::shared_ptr<const ObjectTree> Layout(std::string_view assetName) const {
    auto it = layouts_.find(assetName);
    return it != layouts_.end() ? it->second : nullptr;
  }

  // Closing and focus.
  void CloseUIForm(int serialId, const UserData& userData = {});
  void CloseUIForm(FormLogic& form, const UserData& userData = {});
  void CloseAllLoadedUIForms(const UserData& userData = {});
  void CloseAllLoadingUIForms();
  void RefocusUIForm(FormLogic& form, const UserData& userData = {});

  void Update(float elapsed, float realElapsed) override;
  // Closes every form (isShutdown true), drops the loads and destroys the instances.
  void Shutdown() override;

 private:
  using Clock = std::chrono::steady_clock;
  struct Loading {
    std::string assetName;
    std::string groupName;
    bool pauseCovered = false;
    UserData userData;
    Clock::time_point requested;
  };

  SceneManager& Scenes();
  const ComponentFactory& Factory();
  GameObject* Root();
  GameObject* GroupObject(FormGroup& group);
  void OnLayoutLoaded(int serialId, const std::string& assetName, const std::string& data);
  void OnLayoutFailed(int serialId, const std::string& assetName, const std::string& message);
  // Builds an instance of the cached tree under the group; nullptr (the instance removed) when
  // the root has no FormLogic.
  FormLogic* Instantiate(const ObjectTree& tree, FormGroup& group, std::string& error);
  void BindHandlers(FormLogic& form);
  void InternalOpen(int serialId, FormLogic& form, bool isNew, const Loading& request);
  void Fail(int serialId, const Loading& request, const std::string& message);
  void Fire(GameEventArgs* args);
  void ClearPool();

  SceneManager* scenes_ = nullptr;
  const ComponentFactory* factory_ = nullptr;
  std::unique_ptr<SceneManager> ownScenes_;
  std::unique_ptr<ComponentFactory> ownFactory_;
  ResourceLoader* loader_ = nullptr;
  EventPool* events_ = nullptr;
  std::function<void(GameObject&)> groupHelperCreator_;
  size_t capacity_ = kDefaultInstanceCapacity;

  ObjectHandle root_;
  std::vector<std::unique_ptr<FormGroup>> groups_;
  std::map<std::string, std::shared_ptr<const ObjectTree>, std::less<>> layouts_;
  std::map<std::string, std::vector<ComponentHandle<FormLogic>>, std::less<>> pool_;
  std::map<int, Loading> loading_;
  std::set<int> released_;  // closed while loading
  int serial_ = 0;
  bool isShutdown_ = false;
  LoadGuard loadGuard_;
};

}  // namespace platform
