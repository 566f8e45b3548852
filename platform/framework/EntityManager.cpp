/*
 * Turns show requests into live objects in three ways: a pooled object, a cached template, or a
 * template load that ends in OnTemplateLoaded. All three meet in ShowNow, which gives the object
 * its logic, records it in entities_ and updateOrder_ and runs the hooks. HideInternal undoes this
 * and hands the object to its group's pool. Hooks run game code that may show, hide or detach
 * entities, so state is recorded before they run and looked up again by id or handle afterwards.
 * Update drives the shown logics and the clock behind load durations and pool expiry.
 */
#include "platform/framework/EntityManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ObjectTree.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/EntityEvents.h"
#include "platform/framework/EntityLogicRegistry.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/ResourceLoader.h"

#include <algorithm>

namespace platform {
namespace {

constexpr const char* kInstancesRootName = "Entity Instances";

// Removes the first match and leaves the order of the rest intact, which updateOrder_ relies on. A
// value that is not in the list is ignored.
void EraseValue(std::vector<int>& list, int value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

}  // namespace

EntityManager::~EntityManager() {
  // Logics keep a pointer back to their manager: none may outlive it still shown.
  if (!entities_.empty() || !loading_.empty()) Shutdown();
  // Pools can hold hidden objects even when nothing is shown or loading, and Shutdown was then
  // skipped. After a Shutdown this finds the pools already emptied.
  for (auto& [name, group] : groups_)
    group->ReleaseAll([this](GameObject& object) { ReleaseObject(object); });
}

void EntityManager::SetComponentFactory(const ComponentFactory* factory) {
  factory_ = factory;
}

// Refuses an empty or taken name with a Warning and returns false; an existing group keeps its
// settings. Groups are held by unique_ptr, so a pointer from GetEntityGroup stays good when more
// groups are added.
bool EntityManager::AddEntityGroup(std::string_view name, const EntityGroupSettings& settings) {
  if (name.empty()) {
    Log::Warning("Entity group name is invalid.");
    return false;
  }
  if (HasEntityGroup(name)) {
    Log::Warning("Entity group '{}' is already exist.", name);
    return false;
  }
  groups_.emplace(std::string(name), std::make_unique<EntityGroup>(std::string(name), settings));
  return true;
}

bool EntityManager::HasEntityGroup(std::string_view name) const {
  return groups_.find(name) != groups_.end();
}

EntityGroup* EntityManager::GetEntityGroup(std::string_view name) {
  auto it = groups_.find(name);
  return it == groups_.end() ? nullptr : it->second.get();
}

// Returns the reason a show can't work, or an empty string when the services are in place. The
// event pool is not checked, because notifications are optional: the code tests events_ before
// each Fire.
std::string EntityManager::MissingService() const {
  if (scenes_ == nullptr) return "the entity manager has no scene manager";
  if (loader_ == nullptr) return "the entity manager has no resource loader";
  if (factory_ == nullptr) return "the entity manager has no component factory";
  return {};
}

// Sends the failure notification and nothing else; the error line is logged before this is called.
// With no event pool the user data is simply dropped.
void EntityManager::Fail(int entityId, std::string_view logicType, std::string_view assetName,
                         std::string_view groupName, const std::string& message,
                         UserData userData) {
  if (events_ == nullptr) return;
  events_->Fire(this, ShowEntityFailureEventArgs::Create(
                          entityId, std::string(logicType), std::string(assetName),
                          std::string(groupName), message, std::move(userData)));
}

// Checks the request, then takes the quickest source: a pooled object, a cached template, or a
// load. The first two finish before this returns, hooks included; the last finishes in
// OnTemplateLoaded. A refused request is reported through the log and the failure event, as there
// is no return value.
void EntityManager::ShowEntity(int entityId, std::string_view logicType, std::string_view assetName,
                               std::string_view groupName, int priority, UserData userData) {
  // An empty string means no objection so far. The chain below stops at the first problem, and its
  // group test also fills in `group`, so `group` is not null once `why` is still empty at the end.
  std::string why = MissingService();
  EntityGroup* group = nullptr;
  if (!why.empty()) {
    // Reported below.
  } else if (assetName.empty()) {
    why = "the entity asset name is empty";
  } else if (!EntityLogicRegistry::Instance().Has(logicType)) {
    why = fmt::format("the entity logic type '{}' is not registered", logicType);
  } else if ((group = GetEntityGroup(groupName)) == nullptr) {
    why = fmt::format("the entity group '{}' does not exist", groupName);
  } else if (HasEntity(entityId)) {
    why = fmt::format("an entity with id '{}' is shown already", entityId);
  } else if (IsLoadingEntity(entityId)) {
    why = fmt::format("an entity with id '{}' is loading already", entityId);
  }
  if (!why.empty()) {
    const std::string message =
        fmt::format("Can not show entity '{}' from '{}': {}.", entityId, assetName, why);
    // The finished message is passed as an argument, not as the format, so braces in an asset name
    // are printed as they are.
    Log::Error("{}", message);
    Fail(entityId, logicType, assetName, groupName, message, std::move(userData));
    return;
  }

  const std::string asset(assetName);
  // The pool is asked first because its object is already built. It may come from another logic
  // type, since the pool is keyed by asset alone; ShowNow sorts that out.
  if (GameObject* pooled = group->TakeUnused(asset)) {
    ShowNow(entityId, std::string(logicType), asset, *group, pooled, nullptr, std::move(userData),
            0.0f);
    return;
  }
  if (auto cached = templates_.find(asset); cached != templates_.end()) {
    ShowNow(entityId, std::string(logicType), asset, *group, nullptr, cached->second.get(),
            std::move(userData), 0.0f);
    return;
  }
  // Recorded before the request goes out, so the entry is there whenever the load completes. The
  // clock value kept here becomes the start of the reported duration.
  loading_[entityId] = LoadingInfo{std::string(logicType), asset, std::string(groupName),
                                   std::move(userData), clock_};
  // If ids 4 and 9 both want the same asset, 4 makes the list and sends the request, and 9 only
  // joins the list. The request therefore carries the priority given for 4; the one given for 9
  // has no effect.
  std::vector<int>& waiters = waiting_[asset];
  waiters.push_back(entityId);
  // One read per template, however many entities wait for it.
  if (waiters.size() == 1) RequestTemplate(asset, priority);
}

// Both outcomes of the load end in OnTemplateLoaded, so waiting ids are settled in one place
// whether the read worked or not.
void EntityManager::RequestTemplate(const std::string& assetName, int priority) {
  auto onLoaded = [this](const std::string& name, const std::string& data, float, const UserData&) {
    OnTemplateLoaded(name, data, true, {});
  };
  auto onFailed = [this](const std::string& name, const std::string& message, const UserData&) {
    OnTemplateLoaded(name, {}, false, message);
  };
  loader_->LoadAsset(assetName, priority,
                     loadGuard_.Callbacks(std::move(onLoaded), std::move(onFailed)));
}

// Parses the text once, then shows or fails each id that waited for it. A parsed tree stays in
// templates_ for later shows; a failed asset is not remembered, so the next show of it requests it
// again.
void EntityManager::OnTemplateLoaded(const std::string& assetName, const std::string& data, bool ok,
                                     const std::string& error) {
  auto waitingIt = waiting_.find(assetName);
  // No waiters means Shutdown cleared the list while the load was under way; the result is
  // dropped.
  if (waitingIt == waiting_.end()) return;
  // The list is moved out and its entry erased before game code runs. A ShowEntity made from a
  // hook then starts a list of its own instead of changing the one being walked.
  const std::vector<int> ids = std::move(waitingIt->second);
  waiting_.erase(waitingIt);

  std::shared_ptr<const ObjectTree> tree;
  std::string message;
  if (!ok) {
    message = fmt::format("Can not load entity asset '{}': {}", assetName, error);
    Log::Error("{}", message);
  } else if (factory_ == nullptr) {
    message = fmt::format("Can not build entity asset '{}': no component factory.", assetName);
    Log::Error("{}", message);
  } else {
    // The loader names the asset in its own Error line when the text is no object tree.
    tree = ObjectTreeLoader(*factory_).Parse(assetName, data);
    if (tree == nullptr) {
      // Kept for the failure event. It is not logged here, since the loader has already written
      // its Error line.
      message = fmt::format("Entity asset '{}' is not a valid object tree.", assetName);
    } else if (tree->RootCount() != 1) {
      // An entity is one object carrying one logic, so a template with no root or with several
      // can't be shown.
      message = fmt::format("Entity asset '{}' must hold one root object, not {}.", assetName,
                            tree->RootCount());
      Log::Error("{}", message);
      tree.reset();
    } else {
      // Cached before the loop, so a hook that shows the same asset again is served at once. The
      // local `tree` also keeps the template alive if a hook clears templates_.
      templates_[assetName] = tree;
    }
  }

  for (int id : ids) {
    // An id that was hidden and shown again with the same asset stands in the list twice. Its
    // first turn shows it and removes the loading entry; its second turn finds nothing and is
    // skipped.
    auto it = loading_.find(id);
    // Hidden while loading, or shown again meanwhile from another asset: not this load's.
    if (it == loading_.end() || it->second.assetName != assetName) continue;
    LoadingInfo info = std::move(it->second);
    // Must go before ShowNow. HideInternal looks at loading_ first, so with the entry still here a
    // hide from OnShow would only cancel the load and leave the entity shown.
    loading_.erase(it);
    if (tree == nullptr) {
      Fail(id, info.logicType, assetName, info.groupName, message, std::move(info.userData));
      continue;
    }
    // The group is looked up again by name, because the request kept the name and not a pointer.
    EntityGroup* group = GetEntityGroup(info.groupName);
    if (group == nullptr) {
      const std::string gone = fmt::format(
          "Can not show entity '{}': the entity group '{}' does not exist.", id, info.groupName);
      Log::Error("{}", gone);
      Fail(id, info.logicType, assetName, info.groupName, gone, std::move(info.userData));
      continue;
    }
    // The duration is the clock time since the request: asked for at 12.0 and loaded at 12.5 gives
    // 0.5 seconds.
    ShowNow(id, info.logicType, assetName, *group, nullptr, tree.get(), std::move(info.userData),
            static_cast<float>(clock_ - info.requestedAt));
  }
}

// Finds or builds the parent object for a group's entities, in the persistent scene under one
// shared root. Both levels are made on first use and made again if they were destroyed. Returns an
// empty handle when there is no scene manager or an object can't be created.
ObjectHandle EntityManager::GroupRoot(EntityGroup& group) {
  if (group.Root().IsValid()) return group.Root();
  if (scenes_ == nullptr) return {};
  GameObject* instances = instancesRoot_.Get();
  if (instances == nullptr || instances->IsDestroyed()) {
    instances = scenes_->Persistent().CreateObject(kInstancesRootName);
    if (instances == nullptr) return {};
    instancesRoot_ = instances->Handle();
  }
  GameObject* root = instances->CreateChild("Entity Group - " + group.Name());
  if (root == nullptr) return {};
  group.SetRoot(root->Handle());
  return group.Root();
}

// Exactly one source is used: `pooled` when it is set, otherwise `tree`, which must then not be
// null. Returns false when the entity could not be set up, after reporting the failure. True means
// that it was set up, even if a hook has already hidden it again.
bool EntityManager::ShowNow(int entityId, const std::string& logicType,
                            const std::string& assetName, EntityGroup& group, GameObject* pooled,
                            const ObjectTree* tree, UserData userData, float duration) {
  // Moves the user data away, so it may run once per call; each use returns right after it.
  auto fail = [&](const std::string& message) {
    Log::Error("{}", message);
    Fail(entityId, logicType, assetName, group.Name(), message, std::move(userData));
    return false;
  };
  const ObjectHandle root = GroupRoot(group);
  if (!root.IsValid()) {
    return fail(fmt::format("Can not show entity '{}': no object for the entity group '{}'.",
                            entityId, group.Name()));
  }
  GameObject* object = pooled;
  if (object != nullptr) {
    // Hiding reissued the pooled object's ids; its own references are set again.
    if (auto cached = templates_.find(assetName); cached != templates_.end())
      cached->second->Rebind(*object);
  }
  if (object == nullptr) {
    object = tree->Instantiate(*root.Get());
    if (object == nullptr)
      return fail(
          fmt::format("Can not show entity '{}': '{}' built no object.", entityId, assetName));
  }

  // A pooled object normally still carries the logic from its last show. If the type matches, that
  // logic is kept with its state and OnInit is not run again.
  EntityLogic* logic = object->GetComponent<EntityLogic>();
  if (logic != nullptr && logic->logicType_ != logicType) {
    // The pooled object served another logic before: that one is done with it.
    logic->OnRecycle();
    object->RemoveComponent(logic);
    logic = nullptr;
  }
  const bool fresh = logic == nullptr;
  if (fresh) {
    logic = static_cast<EntityLogic*>(
        object->AddComponent(EntityLogicRegistry::Instance().Create(logicType)));
    if (logic == nullptr) {
      // The object has no logic at this point, so it is destroyed directly, with no OnRecycle to
      // run.
      object->Destroy();
      return fail(fmt::format("Can not show entity '{}': no '{}' logic could be added.", entityId,
                              logicType));
    }
    logic->logicType_ = logicType;
  }
  // Filled in before any hook, so OnInit and OnShow can already read the id, the names and the
  // manager.
  logic->assetName_ = assetName;
  logic->groupName_ = group.Name();
  logic->manager_ = this;
  logic->entityId_ = entityId;
  logic->groupRoot_ = root;

  const ComponentHandle<EntityLogic> handle(logic);
  // The entity counts as shown from here on, before OnInit. Hooks can therefore find it, attach it
  // or hide it by id.
  entities_[entityId] = EntityInfo{assetName, group.Name(), object->Handle(), handle, {}, {}};
  updateOrder_.push_back(entityId);
  group.SetEntityCount(group.EntityCount() + 1);

  // The hooks may hide this very entity; each step checks that it is still the one shown.
  if (fresh) logic->OnInit(userData);
  // OnInit may have hidden the entity. It was set up, so this is no failure, but OnShow and the
  // success event are left out.
  if (handle.Get() == nullptr || !HasEntity(entityId)) return true;
  logic->available_ = true;
  logic->OnShow(userData);
  // When OnShow hides its own entity, the hide event has already been fired; a success event after
  // it would report an entity that is gone.
  if (events_ != nullptr && HasEntity(entityId)) {
    events_->Fire(this,
                  ShowEntitySuccessEventArgs::Create(entityId, logicType, assetName, group.Name(),
                                                     duration, std::move(userData)));
  }
  return true;
}

bool EntityManager::HasEntity(int entityId) const {
  return LiveLogic(entityId) != nullptr;
}

bool EntityManager::IsLoadingEntity(int entityId) const {
  return loading_.find(entityId) != loading_.end();
}

EntityLogic* EntityManager::GetEntity(int entityId) const {
  return LiveLogic(entityId);
}

// Returns the logic only while its object still exists. An entry can outlive its object when
// something else destroys it; such an id reads as not shown here, although the entry stays until
// Update or a hide removes it.
EntityLogic* EntityManager::LiveLogic(int entityId) const {
  auto it = entities_.find(entityId);
  if (it == entities_.end()) return nullptr;
  EntityLogic* logic = it->second.logic.Get();
  if (logic == nullptr || logic->Owner() == nullptr || logic->Owner()->IsDestroyed())
    return nullptr;
  return logic;
}

// Also accepts an id that is still loading: the show is cancelled and true is returned, with no
// hook and no event.
bool EntityManager::HideEntity(int entityId, UserData userData) {
  if (HideInternal(entityId, false, userData)) return true;
  Log::Warning("Can not find entity '{}'.", entityId);
  return false;
}

bool EntityManager::HideEntity(EntityLogic& entity, UserData userData) {
  // available_ is set just before OnShow and cleared just before OnHide. A logic passed from its
  // own OnInit or OnHide is therefore refused here, while one passed from OnShow is accepted.
  if (entity.manager_ != this || !entity.available_) {
    Log::Warning("Can not find entity '{}'.", entity.entityId_);
    return false;
  }
  return HideEntity(entity.entityId_, std::move(userData));
}

void EntityManager::HideAllLoadedEntities(UserData userData) {
  // Newest first, so that children (usually shown after their parents) go first too.
  while (!updateOrder_.empty()) HideInternal(updateOrder_.back(), false, userData);
}

void EntityManager::HideAllLoadingEntities() {
  // The waiting lists stay, so loads under way still finish and fill templates_. The ids in them
  // no longer have a loading entry and are skipped.
  loading_.clear();
}

// Takes an entity down in a fixed order: children, link to the parent, bookkeeping, OnHide,
// object, event. Returns false only for an id that is neither loading nor shown.
bool EntityManager::HideInternal(int entityId, bool isShutdown, const UserData& userData) {
  if (loading_.erase(entityId) > 0) return true;
  auto it = entities_.find(entityId);
  if (it == entities_.end()) return false;

  // A copy, because hiding a child detaches it and so removes it from this very list.
  const std::vector<int> children = it->second.children;
  for (int child : children) HideInternal(child, isShutdown, userData);
  if (GetParentEntityId(entityId)) DetachEntity(entityId, userData);

  it = entities_.find(entityId);
  if (it == entities_.end()) return true;  // a hook hid it meanwhile
  EntityInfo info = std::move(it->second);
  // The entry goes before OnHide runs, so a hook that hides the same id again finds nothing and
  // can't start a second teardown. The rest works on the moved-out `info`.
  entities_.erase(it);
  EraseValue(updateOrder_, entityId);
  EntityGroup* group = GetEntityGroup(info.groupName);
  if (group != nullptr && group->EntityCount() > 0) group->SetEntityCount(group->EntityCount() - 1);
  // A child whose parent vanished without a hide is no longer attached to anything.
  if (info.parent) {
    if (auto parent = entities_.find(*info.parent); parent != entities_.end())
      EraseValue(parent->second.children, entityId);
  }

  if (EntityLogic* logic = info.logic.Get()) {
    logic->available_ = false;
    logic->OnHide(isShutdown, userData);
  }
  // Read after OnHide, which may have destroyed the object, and before Reissue, after which this
  // handle would no longer find it.
  GameObject* object = info.object.Get();
  if (object != nullptr && !object->IsDestroyed()) {
    object->SetActive(false);
    // Whoever kept a handle to the entity (a task, a timer) now sees it gone.
    object->Reissue();
    // Nothing is pooled during a shutdown, or when the group is unknown; the object is released at
    // once. Otherwise the pool takes it, stamped with the clock that its expiry is measured
    // against.
    if (isShutdown || group == nullptr) {
      ReleaseObject(*object);
    } else {
      group->PutUnused(info.assetName, *object, clock_,
                       [this](GameObject& released) { ReleaseObject(released); });
    }
  }
  if (!isShutdown && events_ != nullptr) {
    events_->Fire(this, HideEntityCompleteEventArgs::Create(entityId, info.assetName,
                                                            info.groupName, userData));
  }
  return true;
}

// OnRecycle comes first, while the logic still has its object to clean up.
void EntityManager::ReleaseObject(GameObject& object) {
  if (EntityLogic* logic = object.GetComponent<EntityLogic>()) logic->OnRecycle();
  object.Destroy();
}

// The path is searched from the parent's root object. An empty path means the root itself, and a
// path that finds nothing falls back to the root with a Warning, so a wrong path does not stop the
// attach.
bool EntityManager::AttachEntity(int childEntityId, int parentEntityId,
                                 std::string_view parentTransformPath, UserData userData) {
  EntityLogic* parent = LiveLogic(parentEntityId);
  if (parent == nullptr) {
    Log::Warning("Can not find parent entity '{}'.", parentEntityId);
    return false;
  }
  GameObject* target = &parent->CachedObject();
  if (!parentTransformPath.empty()) {
    target = parent->CachedObject().Find(parentTransformPath);
    if (target == nullptr) {
      Log::Warning("Can not find child transform '{}' from parent entity '{}'.",
                   parentTransformPath, parentEntityId);
      target = &parent->CachedObject();
    }
  }
  return Attach(childEntityId, parentEntityId, target->GetTransform(), userData);
}

bool EntityManager::AttachEntity(int childEntityId, int parentEntityId, Transform& parentTransform,
                                 UserData userData) {
  return Attach(childEntityId, parentEntityId, parentTransform, userData);
}

// Checks both entities and the target, detaches the child from any earlier parent, then records
// the link and runs the hooks. Attaching again to the same parent goes through a detach too, so it
// can move a child to another transform.
bool EntityManager::Attach(int childId, int parentId, Transform& parentTransform,
                           const UserData& userData) {
  if (childId == parentId) {
    Log::Warning("Can not attach entity '{}' to itself.", childId);
    return false;
  }
  EntityLogic* child = LiveLogic(childId);
  if (child == nullptr) {
    Log::Warning("Can not find child entity '{}'.", childId);
    return false;
  }
  EntityLogic* parent = LiveLogic(parentId);
  if (parent == nullptr) {
    Log::Warning("Can not find parent entity '{}'.", parentId);
    return false;
  }
  // The parent may not hang below the child: that would make a cycle.
  for (std::optional<int> up = parentId; up; up = GetParentEntityId(*up)) {
    // With 3 under 2 and 2 under 1, attaching 1 to 3 walks 3, 2, 1 and is refused here. The walk
    // ends at an entity without a parent.
    if (*up == childId) {
      Log::Warning("Can not attach entity '{}' below its own child entity '{}'.", childId,
                   parentId);
      return false;
    }
  }
  GameObject& parentObject = parent->CachedObject();
  GameObject* target = &parentTransform.Owner();
  if (target != &parentObject && !target->IsDescendantOf(parentObject)) {
    Log::Warning("Transform '{}' is not part of parent entity '{}'; its root is used.",
                 target->Name(), parentId);
    target = &parentObject;
  }
  // The detach below runs hooks that may destroy any of the three objects, so the pointers are
  // swapped for handles and read again afterwards.
  const ObjectHandle targetHandle = target->Handle();
  const ComponentHandle<EntityLogic> childHandle(child);
  const ComponentHandle<EntityLogic> parentHandle(parent);

  if (GetParentEntityId(childId)) DetachEntity(childId, userData);
  child = childHandle.Get();
  parent = parentHandle.Get();
  target = targetHandle.Get();
  if (child == nullptr || parent == nullptr || target == nullptr || !HasEntity(childId) ||
      !HasEntity(parentId))
    return false;  // the detach hooks took one of them away

  // Both sides of the link are written before the hooks, so GetParentEntityId and
  // GetChildEntityIds already give the new state inside them.
  entities_[childId].parent = parentId;
  entities_[parentId].children.push_back(childId);
  child->OnAttachTo(*parent, target->GetTransform(), userData);
  // OnAttachTo may have hidden either entity or destroyed the target. The parent is told only if
  // all three are still there.
  if ((parent = parentHandle.Get()) != nullptr && (child = childHandle.Get()) != nullptr &&
      (target = targetHandle.Get()) != nullptr)
    parent->OnAttached(*child, target->GetTransform(), userData);
  return true;
}

// Returns false when the entity is unknown or has no parent. The link is cut on both sides before
// the hooks, so a second detach from inside a hook returns false and does not run them twice.
bool EntityManager::DetachEntity(int childEntityId, UserData userData) {
  auto it = entities_.find(childEntityId);
  if (it == entities_.end() || !it->second.parent) return false;
  const int parentId = *it->second.parent;
  it->second.parent.reset();
  EntityLogic* parent = nullptr;
  if (auto p = entities_.find(parentId); p != entities_.end()) {
    EraseValue(p->second.children, childEntityId);
    parent = p->second.logic.Get();
  }
  EntityLogic* child = it->second.logic.Get();
  if (child == nullptr) return true;
  if (parent == nullptr) {
    // No parent logic to tell; still put the child back where detached entities live.
    if (GameObject* root = child->groupRoot_.Get()) child->CachedObject().SetParent(root, true);
    return true;
  }
  const ComponentHandle<EntityLogic> childHandle(child);
  const ComponentHandle<EntityLogic> parentHandle(parent);
  child->OnDetachFrom(*parent, userData);
  if ((child = childHandle.Get()) != nullptr && (parent = parentHandle.Get()) != nullptr)
    parent->OnDetached(*child, userData);
  return true;
}

void EntityManager::DetachChildEntities(int parentEntityId, UserData userData) {
  // The ids come back as a copy, so the loop is not disturbed when each detach shortens the
  // parent's own list.
  for (int child : GetChildEntityIds(parentEntityId)) DetachEntity(child, userData);
}

// Gives the same empty result for an unknown id and for an entity without a parent; callers can't
// tell the two apart.
std::optional<int> EntityManager::GetParentEntityId(int childEntityId) const {
  auto it = entities_.find(childEntityId);
  if (it == entities_.end()) return std::nullopt;
  return it->second.parent;
}

std::vector<int> EntityManager::GetChildEntityIds(int parentEntityId) const {
  auto it = entities_.find(parentEntityId);
  return it == entities_.end() ? std::vector<int>{} : it->second.children;
}

void EntityManager::Update(float elapsed, float realElapsed) {
  // Counts real time, so load durations and pool expiry do not depend on the `elapsed` passed to
  // the logics.
  clock_ += realElapsed;
  // A copy, reused from frame to frame: OnUpdate may show and hide entities.
  updateSnapshot_.assign(updateOrder_.begin(), updateOrder_.end());
  // An entity shown during this loop gets its first OnUpdate next frame. One hidden during it has
  // neither a live logic nor an entry, so both branches pass it over.
  for (int id : updateSnapshot_) {
    if (EntityLogic* logic = LiveLogic(id)) {
      logic->OnUpdate(elapsed, realElapsed);
    } else if (auto it = entities_.find(id); it != entities_.end()) {
      // Its object was destroyed behind the manager's back (a scene teardown, a stray
      // Destroy): nothing is left to hide.
      Log::Warning("Entity '{}' lost its object; it is dropped.", id);
      // Copied, because the name lives in the entry that is erased next and is still needed to
      // correct the group's count.
      const std::string group = it->second.groupName;
      entities_.erase(it);
      EraseValue(updateOrder_, id);
      if (EntityGroup* g = GetEntityGroup(group); g != nullptr && g->EntityCount() > 0)
        g->SetEntityCount(g->EntityCount() - 1);
    }
  }
  // Runs after the logics, so objects hidden this frame are already in their pools when expiry is
  // checked.
  for (auto& [name, group] : groups_)
    group->Update(clock_, [this](GameObject& object) { ReleaseObject(object); });
}

// Loads are forgotten first, so a late result finds no waiters. Entities then go newest first and
// are released instead of pooled, without hide events. The pools follow, and the templates go
// last.
void EntityManager::Shutdown() {
  loading_.clear();
  waiting_.clear();
  while (!updateOrder_.empty()) {
    const int id = updateOrder_.back();
    // An id without an entry makes HideInternal return false and would stay at the back for good;
    // erasing it here lets the loop end.
    if (!HideInternal(id, true, {})) EraseValue(updateOrder_, id);
  }
  entities_.clear();
  for (auto& [name, group] : groups_)
    group->ReleaseAll([this](GameObject& object) { ReleaseObject(object); });
  templates_.clear();
}

}  // namespace platform
