#pragma once
// Shows, hides, attaches and pools entities in their entity groups.
//
// An entity is an object tree loaded from an entity template (an object-tree JSON document,
// read through the ResourceLoader and built with the ComponentFactory) with a logic component
// on its root (EntityLogic, created by name through EntityLogicRegistry). Entities live in the
// persistent scene of the SceneManager, under one object per entity group, so scene loads and
// unloads leave them alone.
//
// Promises:
// - ShowEntity never shows inside the call when the template still has to be read: the
//   entity is "loading" until the ResourceLoader delivers (a later frame, by load priority),
//   then it is built, its logic gets OnInit and OnShow, and ShowEntitySuccessEventArgs fires.
//   A template read once stays cached, and a hidden instance of the same asset is reused from
//   its group's pool; then the show happens inside the call (still announced by event).
// - Every request that can not be served fires ShowEntityFailureEventArgs with the reason and
//   logs it once: a missing service, group or logic type, a taken id, a template that is
//   missing, empty or not an object tree. Nothing throws and nothing is left half built.
// - HasEntity is true only between the show and the hide. Hiding a loading entity cancels its
//   show quietly (no success, no failure). Hiding an entity hides its attached children first
//   and detaches it from its parent; its object is then reissued (every handle taken to it
//   reads empty) and pooled. HideEntityCompleteEventArgs fires for every hidden entity.
// - Update calls OnUpdate of every shown entity in the order they were shown; entities shown
//   or hidden meanwhile are taken into account from the next one on.
// Pointers returned are for use within the call; keep entity ids or ComponentHandles.
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/framework/EntityGroup.h"
#include "platform/framework/EntityLogic.h"
#include "platform/framework/LoadCallbacks.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/framework/UserData.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class ComponentFactory;
class EventPool;
class ObjectTree;
class ResourceLoader;
class SceneManager;
class Transform;

class EntityManager : public ServiceComponent {
 public:
  EntityManager() = default;
  ~EntityManager() override;
  EntityManager(const EntityManager&) = delete;
  EntityManager& operator=(const EntityManager&) = delete;

  // Collaborators; none is owned. Without a scene manager, resource loader or component
  // factory no entity can be shown (an Error says which is missing); without an event pool
  // nothing is announced.
  void SetSceneManager(SceneManager* scenes) { scenes_ = scenes; }
  void SetResourceLoader(ResourceLoader* loader) { loader_ = loader; }
  void SetComponentFactory(const ComponentFactory* factory);
  void SetEventPool(EventPool* events) { events_ = events; }

  // Groups. Adding a group whose name is taken (or empty) is refused with a Warning.
  bool AddEntityGroup(std::string_view name, const EntityGroupSettings& settings = {});
  bool HasEntityGroup(std::string_view name) const;
  // nullptr when there is no such group.
  EntityGroup* GetEntityGroup(std::string_view name);
  size_t EntityGroupCount() const { return groups_.size(); }

  // Showing.
  void ShowEntity(int entityId, std::string_view logicType, std::string_view assetName,
                  std::string_view groupName, int priority, UserData userData = {});
  bool HasEntity(int entityId) const;
  bool IsLoadingEntity(int entityId) const;
  // The shown entity's logic, or nullptr.
  EntityLogic* GetEntity(int entityId) const;
  template <class T>
  ComponentHandle<T> GetEntityHandle(int entityId) const {
    return ComponentHandle<T>(dynamic_cast<T*>(GetEntity(entityId)));
  }
  // Ids of the shown entities, in show order.
  std::vector<int> GetAllLoadedEntityIds() const { return updateOrder_; }
  size_t EntityCount() const { return entities_.size(); }
  size_t LoadingEntityCount() const { return loading_.size(); }

  // Hiding. Hiding an id that is neither shown nor loading logs a Warning and returns false.
  bool HideEntity(int entityId, UserData userData = {});
  bool HideEntity(EntityLogic& entity, UserData userData = {});
  void HideAllLoadedEntities(UserData userData = {});
  void HideAllLoadingEntities();

  // Attaching. The child moves under a transform of the parent entity: its root, the object
  // at `parentTransformPath` below the root, or a given transform of it. A path or transform
  // not found below the parent logs a Warning and the parent's root is used. A child attached
  // elsewhere is detached first. False (with a Warning) when either entity is not shown or
  // both are the same.
  bool AttachEntity(int childEntityId, int parentEntityId,
                    std::string_view parentTransformPath = {}, UserData userData = {});
  bool AttachEntity(int childEntityId, int parentEntityId, Transform& parentTransform,
                    UserData userData = {});
  bool DetachEntity(int childEntityId, UserData userData = {});
  void DetachChildEntities(int parentEntityId, UserData userData = {});
  // The parent's id, or nothing when the entity is not shown or not attached.
  std::optional<int> GetParentEntityId(int childEntityId) const;
  std::vector<int> GetChildEntityIds(int parentEntityId) const;

  void Update(float elapsed, float realElapsed) override;
  // Hides every entity (isShutdown true), releases every pooled object, drops pending loads.
  void Shutdown() override;

 private:
  struct EntityInfo {
    std::string assetName;
    std::string groupName;
    ObjectHandle object;
    ComponentHandle<EntityLogic> logic;
    std::optional<int> parent;
    std::vector<int> children;
  };
  struct LoadingInfo {
    std::string logicType;
    std::string assetName;
    std::string groupName;
    UserData userData;
    double requestedAt = 0.0;
  };

  void Fail(int entityId, std::string_view logicType, std::string_view assetName,
            std::string_view groupName, const std::string& message, UserData userData);
  // Empty when every collaborator needed to show is set; else what is missing.
  std::string MissingService() const;
  ObjectHandle GroupRoot(EntityGroup& group);
  void RequestTemplate(const std::string& assetName, int priority);
  void OnTemplateLoaded(const std::string& assetName, const std::string& data, bool ok,
                        const std::string& error);
  // Builds (or reuses) the object, creates the logic and shows it; false after a failure was
  // reported.
  // `pooled` is a hidden instance to reuse; else the object is built from `tree`.
  bool ShowNow(int entityId, const std::string& logicType, const std::string& assetName,
               EntityGroup& group, GameObject* pooled, const ObjectTree* tree, UserData userData,
               float duration);
  bool HideInternal(int entityId, bool isShutdown, const UserData& userData);
  bool Attach(int childId, int parentId, Transform& parentTransform, const UserData& userData);
  void ReleaseObject(GameObject& object);
  // The logic of a shown entity whose object is still alive; drops the entry otherwise.
  EntityLogic* LiveLogic(int entityId) const;

  SceneManager* scenes_ = nullptr;
  ResourceLoader* loader_ = nullptr;
  const ComponentFactory* factory_ = nullptr;
  EventPool* events_ = nullptr;

  std::map<std::string, std::unique_ptr<EntityGroup>, std::less<>> groups_;
  ObjectHandle instancesRoot_;
  std::unordered_map<int, EntityInfo> entities_;
  std::vector<int> updateOrder_;
  std::unordered_map<int, LoadingInfo> loading_;
  // Templates: read once, then cached; the ids waiting for a template still being read.
  std::unordered_map<std::string, std::shared_ptr<const ObjectTree>> templates_;
  std::unordered_map<std::string, std::vector<int>> waiting_;
  std::vector<int> updateSnapshot_;
  double clock_ = 0.0;  // unscaled seconds since the first Update: pool expiry
  // Pending template loads hold this weakly: a load that completes after the manager is gone
  // does nothing.
  LoadGuard loadGuard_;
};

}  // namespace platform
