/*
 * Opens, tracks and closes UI forms. An open request gets a serial id and takes one of three
 * routes: a closed instance from the pool, a new instance of a cached layout, or a load whose
 * callback finishes the job later. The routes meet in InternalOpen. Open forms are found through
 * their groups and pending ones in `loading_`; a pending one that is closed leaves its id in
 * `released_`. Form hooks can call back in or destroy the form, so handles are checked again after
 * several of them.
 */
#include "platform/framework/FormManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/FormEvents.h"
#include "platform/framework/FormWidgets.h"
#include "platform/framework/ResourceLoader.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/UiEvent.h"

#include <algorithm>
#include <any>

namespace platform {

FormManager::FormManager() = default;

FormManager::~FormManager() {
  // The objects belong to the scene manager; a private one goes with us, a shared one may
  // outlive us and keeps them until its scenes go.
  loadGuard_.Revoke();
}

void FormManager::SetSceneManager(SceneManager* scenes) {
  if (scenes_ != scenes && root_.IsValid())
    Log::Warning("The form manager changes its scene manager while forms exist.");
  scenes_ = scenes;
}

void FormManager::SetComponentFactory(const ComponentFactory* factory) {
  factory_ = factory;
}

SceneManager& FormManager::Scenes() {
  if (scenes_ != nullptr) return *scenes_;
  // The fallback is created once, so the warning appears once; a scene manager set later takes
  // precedence over it.
  if (!ownScenes_) {
    Log::Warning("The form manager has no scene manager; it keeps its forms in its own scenes.");
    ownScenes_ = std::make_unique<SceneManager>();
  }
  return *ownScenes_;
}

const ComponentFactory& FormManager::Factory() {
  if (factory_ != nullptr) return *factory_;
  if (!ownFactory_) {
    Log::Warning("The form manager has no component factory; layouts can name no component.");
    ownFactory_ = std::make_unique<ComponentFactory>();
  }
  return *ownFactory_;
}

GameObject* FormManager::Root() {
  if (GameObject* root = root_.Get()) return root;
  GameObject* root = Scenes().Persistent().CreateObject(std::string(kRootName));
  if (root != nullptr) root_ = root->Handle();
  return root;
}

GameObject* FormManager::GroupObject(FormGroup& group) {
  return group.Object().Get();
}

bool FormManager::AddUIGroup(std::string_view name, int depth) {
  if (name.empty()) {
    Log::Warning("UI group name is invalid.");
    return false;
  }
  if (HasUIGroup(name)) {
    Log::Warning("UI group '{}' is already exist.", name);
    return false;
  }
  // The handle stays empty when no object could be made. The group is still added, and a new form
  // for it then fails in Instantiate with a reason.
  ObjectHandle handle;
  if (GameObject* root = Root()) {
    if (GameObject* object = root->CreateChild(fmt::format("UI Group - {}", name))) {
      if (groupHelperCreator_) groupHelperCreator_(*object);
      handle = object->Handle();
    }
  }
  groups_.push_back(std::make_unique<FormGroup>(std::string(name), depth, handle));
  return true;
}

FormGroup* FormManager::GetUIGroup(std::string_view name) const {
  for (const auto& g : groups_)
    if (g->Name() == name) return g.get();
  return nullptr;
}

std::vector<FormGroup*> FormManager::AllUIGroups() const {
  std::vector<FormGroup*> out;
  for (const auto& g : groups_) out.push_back(g.get());
  return out;
}

// Returns 0 only when the request is refused outright (shut down, empty asset name, unknown
// group), and then no event is fired. Otherwise the id is returned even if the open fails, and the
// failure event carries the same id. `priority` matters only when the layout has to be loaded.
int FormManager::OpenUIForm(const std::string& assetName, const std::string& groupName,
                            int priority, bool pauseCoveredUIForm, UserData userData) {
  if (isShutdown_) return 0;
  if (assetName.empty()) {
    Log::Error("UI form asset name is invalid.");
    return 0;
  }
  FormGroup* group = GetUIGroup(groupName);
  if (group == nullptr) {
    Log::Error("UI group '{}' is not exist; UI form '{}' is not opened.", groupName, assetName);
    return 0;
  }
  const int serialId = ++serial_;
  Loading request{assetName, groupName, pauseCoveredUIForm, std::move(userData), Clock::now()};

  // A closed instance of the asset: reuse it.
  auto pooled = pool_.find(assetName);
  // The newest closed instance is tried first; handles whose object is gone are dropped until a
  // live one turns up or the list is empty.
  while (pooled != pool_.end() && !pooled->second.empty()) {
    ComponentHandle<FormLogic> handle = pooled->second.back();
    pooled->second.pop_back();
    FormLogic* form = handle.Get();
    if (form == nullptr) continue;  // destroyed while pooled
    // The instance still hangs under the group it was closed in: one closed in group A and
    // reopened in B has to move.
    if (GameObject* parent = GroupObject(*group)) form->Owner()->SetParent(parent, false);
    InternalOpen(serialId, *form, false, request);
    return serialId;
  }

  // A layout read before: instantiate it now.
  if (auto cached = layouts_.find(assetName); cached != layouts_.end()) {
    std::string error;
    if (FormLogic* form = Instantiate(*cached->second, *group, error)) {
      InternalOpen(serialId, *form, true, request);
    } else {
      Log::Error("Open UI form '{}' failure, error message '{}'.", assetName, error);
      Fail(serialId, request, error);
    }
    return serialId;
  }

  if (loader_ == nullptr) {
    Fail(serialId, request, "the form manager has no resource loader");
    return serialId;
  }
  // The entry must exist before LoadAsset, since a loader that answers within the call would find
  // no request and the form would not open. The callbacks capture the id instead of the request,
  // so CloseUIForm can drop the request meanwhile.
  loading_.emplace(serialId, std::move(request));
  auto onLoaded = [this, serialId](const std::string& name, const std::string& data, float,
                                   const UserData&) { OnLayoutLoaded(serialId, name, data); };
  auto onFailed = [this, serialId](const std::string& name, const std::string& message,
                                   const UserData&) { OnLayoutFailed(serialId, name, message); };
  loader_->LoadAsset(assetName, priority,
                     loadGuard_.Callbacks(std::move(onLoaded), std::move(onFailed)));
  return serialId;
}

void FormManager::OnLayoutLoaded(int serialId, const std::string& assetName,
                                 const std::string& data) {
  auto it = loading_.find(serialId);
  // A form closed while loading is not opened, but its layout is still parsed and cached below for
  // the next open.
  const bool released = released_.erase(serialId) != 0;
  std::shared_ptr<const ObjectTree> tree;
  if (auto cached = layouts_.find(assetName); cached != layouts_.end()) {
    tree = cached->second;  // another request of the same layout got here first
  } else {
    ObjectTreeLoader reader(Factory());
    tree = reader.Parse(assetName, data);
    if (tree) layouts_[assetName] = tree;
  }
  if (released || it == loading_.end()) return;
  // Taken out before hooks and events run, so the form no longer counts as loading and they may
  // change `loading_`.
  Loading request = std::move(it->second);
  loading_.erase(it);
  if (!tree) {
    // The reader has logged the reason.
    Fail(serialId, request, fmt::format("UI form layout '{}' can not be read.", assetName));
    return;
  }
  FormGroup* group = GetUIGroup(request.groupName);
  std::string error;
  FormLogic* form = group != nullptr ? Instantiate(*tree, *group, error) : nullptr;
  if (group == nullptr) error = fmt::format("UI group '{}' is gone.", request.groupName);
  if (form == nullptr) {
    Log::Error("Open UI form '{}' failure, error message '{}'.", assetName, error);
    Fail(serialId, request, error);
    return;
  }
  InternalOpen(serialId, *form, true, request);
}

void FormManager::OnLayoutFailed(int serialId, const std::string& assetName,
                                 const std::string& message) {
  if (released_.erase(serialId) != 0) return;
  auto it = loading_.find(serialId);
  if (it == loading_.end()) return;
  Loading request = std::move(it->second);
  loading_.erase(it);
  Log::Error("Open UI form '{}' failure, error message '{}'.", assetName, message);
  Fail(serialId, request, message);
}

FormLogic* FormManager::Instantiate(const ObjectTree& tree, FormGroup& group, std::string& error) {
  GameObject* parent = GroupObject(group);
  if (parent == nullptr) {
    error = fmt::format("UI group '{}' has no object.", group.Name());
    return nullptr;
  }
  GameObject* object = tree.Instantiate(*parent);
  if (object == nullptr) {
    error = fmt::format("UI form layout '{}' is empty.", tree.AssetName());
    return nullptr;
  }
  if (tree.RootCount() > 1)
    Log::Warning("UI form layout '{}' has {} root objects; the form is the first one.",
                 tree.AssetName(), tree.RootCount());
  FormLogic* form = object->GetComponent<FormLogic>();
  if (form == nullptr) {
    error = fmt::format("UI form layout '{}' has no form logic on its root object '{}'.",
                        tree.AssetName(), object->Name());
    // Take every root of this instance away again.
    std::vector<GameObject*> built;
    // The new roots are the last children of the parent. With two forms already there and a layout
    // of two roots, the children are 0 to 3 and the first new root is 2: the walk collects 3, then
    // 2, and stops. Destroying waits until the walk is over, so it can not shift the indices.
    for (size_t i = parent->ChildCount(); i-- > 0;) {
      GameObject* child = parent->ChildAt(i);
      built.push_back(child);
      if (child == object) break;
    }
    for (GameObject* b : built) b->Destroy();
    return nullptr;
  }
  return form;
}

// Connects the handler names in the layout to the form's operations. Runs once per instance,
// because the listeners stay on the widgets while it is pooled; binding again would make one click
// call its handler twice.
void FormManager::BindHandlers(FormLogic& form) {
  FormHandlers handlers;
  form.RegisterHandlers(handlers);
  GameObject* root = form.Owner();
  std::vector<Component*> components;
  root->GetComponentsInChildren(components, true);
  std::vector<UiEvent*> widgetEvents;
  for (Component* component : components) {
    widgetEvents.clear();
    if (auto* button = dynamic_cast<Button*>(component)) widgetEvents.push_back(&button->onClick);
    if (auto* source = dynamic_cast<IFormEventSource*>(component))
      source->CollectFormEvents(widgetEvents);
    for (UiEvent* widgetEvent : widgetEvents) {
      for (const std::string& text : widgetEvent->HandlerNames()) {
        std::string name;
        std::string argument;
        const FormHandlers::Handler* handler = nullptr;
        if (ParseHandlerName(text, name, argument)) handler = handlers.Find(name);
        if (handler == nullptr) {
          const std::string below = component->Owner()->PathBelow(*root).value_or(std::string());
          Log::Warning("UI form layout '{}': object '{}': handler '{}' is not bound.",
                       form.AssetName(), below.empty() ? root->Name() : root->Name() + "/" + below,
                       text);
          continue;
        }
        // The handler is copied, since `handlers` is gone when this method returns and the
        // listener outlives it.
        widgetEvent->AddListener([h = *handler, argument]() { h(argument); });
      }
    }
  }
}

void FormManager::InternalOpen(int serialId, FormLogic& form, bool isNew, const Loading& request) {
  FormGroup* group = GetUIGroup(request.groupName);
  ComponentHandle<FormLogic> handle(&form);
  form.serialId_ = serialId;
  form.assetName_ = request.assetName;
  form.groupName_ = request.groupName;
  form.pauseCovered_ = request.pauseCovered;
  form.manager_ = this;
  if (isNew) {
    BindHandlers(form);
    form.OnInit(request.userData);
    if (!handle.IsValid()) return;
  }
  // The form joins the group first, so OnOpen can already find it through the manager. Refresh
  // comes after OnOpen, which activates the object: in a paused group the refresh then hides it
  // again, while the other order would leave it showing.
  group->Add(form);
  form.OnOpen(request.userData);
  if (!handle.IsValid()) return;
  group->Refresh();
  const float seconds = std::chrono::duration<float>(Clock::now() - request.requested).count();
  Fire(OpenUIFormSuccessEventArgs::Create(serialId, request.assetName, request.groupName, seconds,
                                          request.userData));
}

void FormManager::Fail(int serialId, const Loading& request, const std::string& message) {
  Fire(OpenUIFormFailureEventArgs::Create(serialId, request.assetName, request.groupName,
                                          request.pauseCovered, message, request.userData));
}

// Takes over `args`: the event pool gets it, or without one it goes straight back to the
// ReferencePool, so callers must not touch it afterwards.
void FormManager::Fire(GameEventArgs* args) {
  if (events_ != nullptr) {
    events_->Fire(this, args);
  } else {
    ReferencePool::Release(args);
  }
}

// Searches the groups only, so loading and pooled forms are not found, though a pooled one keeps
// its last serial id.
FormLogic* FormManager::GetUIForm(int serialId) const {
  for (const auto& g : groups_)
    if (FormLogic* f = g->GetForm(serialId)) return f;
  return nullptr;
}

FormLogic* FormManager::GetUIForm(std::string_view assetName) const {
  for (const auto& g : groups_)
    if (FormLogic* f = g->GetForm(assetName)) return f;
  return nullptr;
}

std::vector<FormLogic*> FormManager::GetUIForms(std::string_view assetName) const {
  std::vector<FormLogic*> out;
  for (const auto& g : groups_) {
    std::vector<FormLogic*> some = g->GetForms(assetName);
    out.insert(out.end(), some.begin(), some.end());
  }
  return out;
}

std::vector<FormLogic*> FormManager::GetAllLoadedUIForms() const {
  std::vector<FormLogic*> out;
  for (const auto& g : groups_) {
    std::vector<FormLogic*> some = g->AllForms();
    out.insert(out.end(), some.begin(), some.end());
  }
  return out;
}

bool FormManager::IsLoadingUIForm(std::string_view assetName) const {
  for (const auto& [id, request] : loading_)
    if (request.assetName == assetName) return true;
  return false;
}

std::vector<int> FormManager::GetAllLoadingUIFormSerialIds() const {
  std::vector<int> out;
  for (const auto& [id, request] : loading_) out.push_back(id);
  return out;
}

// `form` is dereferenced, so it must be null or point to a living object. The lookup by id then
// has to return this very object, not just a form of the same asset.
bool FormManager::IsValidUIForm(const FormLogic* form) const {
  if (form == nullptr || !form->available_) return false;
  return GetUIForm(form->SerialId()) == form;
}

size_t FormManager::PooledInstanceCount(std::string_view assetName) const {
  auto it = pool_.find(assetName);
  if (it == pool_.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                           [](const auto& h) { return h.IsValid(); }));
}

void FormManager::CloseUIForm(int serialId, const UserData& userData) {
  if (auto it = loading_.find(serialId); it != loading_.end()) {
    // The load itself is not cancelled; the id in `released_` makes its callback open nothing. No
    // close event is fired and `userData` goes unused.
    released_.insert(serialId);
    loading_.erase(it);
    return;
  }
  FormLogic* form = GetUIForm(serialId);
  if (form == nullptr) {
    Log::Warning("Can not find UI form '{}'.", serialId);
    return;
  }
  CloseUIForm(*form, userData);
}

void FormManager::CloseUIForm(FormLogic& form, const UserData& userData) {
  FormGroup* group = GetUIGroup(form.GroupName());
  if (group == nullptr || !group->HasForm(form.SerialId()) || !form.available_) {
    Log::Warning("UI form '{}' ({}) is not open.", form.AssetName(), form.SerialId());
    return;
  }
  // The handle and the copies are taken now because the hooks below may destroy the form, while
  // the event and the pool still need its id and asset name.
  ComponentHandle<FormLogic> handle(&form);
  const int serialId = form.SerialId();
  const std::string assetName = form.AssetName();
  // The form leaves the group before OnClose, so a nested close from that hook no longer finds it
  // and ends in a warning. Refresh follows OnClose, so the forms beneath are revealed once this
  // one is hidden.
  group->Remove(form);
  if (handle.IsValid()) form.OnClose(isShutdown_, userData);
  group->Refresh();
  Fire(CloseUIFormCompleteEventArgs::Create(serialId, assetName, group->Name(), userData));
  FormLogic* closed = handle.Get();
  if (closed == nullptr) return;
  closed->OnRecycle();
  if (!handle.IsValid()) return;
  auto& pooled = pool_[assetName];
  pooled.erase(
      std::remove_if(pooled.begin(), pooled.end(), [](const auto& h) { return !h.IsValid(); }),
      pooled.end());
  // With a capacity of 2, a closed form is kept while 0 or 1 are pooled and destroyed when 2 are;
  // a capacity of 0 keeps none. Dead handles were removed above so that they take no place.
  if (isShutdown_ || pooled.size() >= capacity_) {
    closed->Owner()->Destroy();
  } else {
    closed->Owner()->SetActive(false);
    pooled.push_back(handle);
  }
}

void FormManager::CloseAllLoadedUIForms(const UserData& userData) {
  for (FormLogic* form : GetAllLoadedUIForms()) {
    // Each close may close others (a form closing its children): check again.
    ComponentHandle<FormLogic> handle(form);
    if (FormLogic* f = handle.Get(); f != nullptr && IsValidUIForm(f)) CloseUIForm(*f, userData);
  }
}

void FormManager::CloseAllLoadingUIForms() {
  for (const auto& [id, request] : loading_) released_.insert(id);
  loading_.clear();
}

void FormManager::RefocusUIForm(FormLogic& form, const UserData& userData) {
  FormGroup* group = GetUIGroup(form.GroupName());
  if (group == nullptr || !IsValidUIForm(&form)) {
    Log::Warning("UI form '{}' ({}) is not open.", form.AssetName(), form.SerialId());
    return;
  }
  ComponentHandle<FormLogic> handle(&form);
  group->Refocus(form);
  group->Refresh();
  if (handle.IsValid()) form.OnRefocus(userData);
}

void FormManager::Update(float elapsed, float realElapsed) {
  // Indexed, because a form's update may add a group, and iterators would not survive `groups_`
  // growing.
  for (size_t i = 0; i < groups_.size(); ++i) groups_[i]->Update(elapsed, realElapsed);
}

// Destroys closed instances only; cached layouts stay, so the next open builds a new instance
// without loading.
void FormManager::ClearPool() {
  for (auto& [asset, handles] : pool_)
    for (auto& h : handles)
      if (FormLogic* f = h.Get()) f->Owner()->Destroy();
  pool_.clear();
}

void FormManager::Shutdown() {
  if (isShutdown_) return;
  // Set first: from here OpenUIForm refuses, so closing hooks can not bring up new forms, OnClose
  // hears `isShutdown` as true, and closed forms are destroyed, not pooled.
  isShutdown_ = true;
  CloseAllLoadingUIForms();
  CloseAllLoadedUIForms();
  ClearPool();
  if (GameObject* root = root_.Get()) root->Destroy();
  root_.Reset();
  // Closing a form looks its group up by name, so the groups must outlast the closing above.
  groups_.clear();
  layouts_.clear();
  released_.clear();
}

}  // namespace platform
