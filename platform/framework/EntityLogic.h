#pragma once
// Base of every entity logic: the code side of an entity whose object the EntityManager
// loads, pools and reuses.
//
// A logic is a component on the entity's root object. The EntityManager creates it by its
// registered type name (EntityLogicRegistry), sets its id and group, and then drives it:
//   OnInit      once per pooled instance, the first time the object is used by this logic;
//   OnShow      every time the entity is shown, with that show's user data;
//   OnUpdate    every frame while shown;
//   OnAttachTo / OnDetachFrom   this entity was attached to / detached from a parent entity;
//   OnAttached / OnDetached     a child entity was attached to / detached from this one;
//   OnHide      when the entity is hidden (isShutdown: the manager is shutting down);
//   OnRecycle   once, when the pooled object is finally released.
// The base versions do what every entity needs (show and hide the object, reparent it on
// attach and detach); a derived logic calls them first. A logic must expect OnShow several
// times over its object's life, each time with fresh user data; anything kept from an
// earlier show is stale.
//
// Keep ComponentHandle<YourLogic> across frames, never the pointer: hiding an entity reissues
// its object, so handles taken while it was shown read as empty once it is back in the pool.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/UserData.h"

#include <string>
#include <string_view>

namespace platform {

class EntityManager;

class EntityLogic : public Component {
 public:
  EntityLogic() = default;
  EntityLogic(const EntityLogic&) = delete;
  EntityLogic& operator=(const EntityLogic&) = delete;

  // The name this logic was created under ("Effect", "Hero", ...).
  std::string_view TypeName() const override { return logicType_; }

  // The serial id the entity was shown with (0 before the first show).
  int EntityId() const { return entityId_; }
  const std::string& EntityAssetName() const { return assetName_; }
  const std::string& EntityGroupName() const { return groupName_; }
  // The manager that shows this entity; null before the first show.
  EntityManager* Manager() const { return manager_; }
  // True between OnShow and OnHide.
  bool Available() const { return available_; }

  // The entity's object and its transform. Only while attached to an object (always, for a
  // logic the manager created).
  GameObject& CachedObject() const { return *Owner(); }
  Transform& CachedTransform() const { return Owner()->GetTransform(); }

  // Whether the entity's object is active.
  bool Visible() const;
  void SetVisible(bool visible);

  virtual void OnInit(const UserData& userData);
  virtual void OnRecycle();
  virtual void OnShow(const UserData& userData);
  virtual void OnHide(bool isShutdown, const UserData& userData);
  virtual void OnAttached(EntityLogic& childEntity, Transform& parentTransform,
                          const UserData& userData);
  virtual void OnDetached(EntityLogic& childEntity, const UserData& userData);
  // The base moves this entity's object under `parentTransform`, keeping its world placement.
  virtual void OnAttachTo(EntityLogic& parentEntity, Transform& parentTransform,
                          const UserData& userData);
  // The base moves this entity's object back under its entity group, keeping its world
  // placement.
  virtual void OnDetachFrom(EntityLogic& parentEntity, const UserData& userData);
  virtual void OnUpdate(float elapsed, float realElapsed);

 private:
  friend class EntityManager;

  std::string logicType_;
  std::string assetName_;
  std::string groupName_;
  EntityManager* manager_ = nullptr;
  int entityId_ = 0;
  bool available_ = false;
  ObjectHandle groupRoot_;  // where a detached entity goes back to
};

}  // namespace platform
