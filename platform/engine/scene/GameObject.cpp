#include "platform/engine/scene/GameObject.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/Layers.h"
#include "platform/engine/scene/Scene.h"

#include <algorithm>
#include <typeinfo>

namespace platform {

GameObject::GameObject(Scene& scene, GameObject* parent, std::string name)
    : id_(ObjectRegistry::Objects().Add(this)),
      scene_(&scene),
      parent_(parent),
      name_(std::move(name)),
      activeInHierarchy_(parent == nullptr || parent->activeInHierarchy_) {}

GameObject::~GameObject() {
  // After Destroy this id has been removed once already, so Remove is called a second time with
  // the same id.
  ObjectRegistry::Objects().Remove(id_);
  // Children and components unregister themselves as their destructors run.
}

bool GameObject::SetLayer(int layer) {
  if (!Layers::IsValid(layer)) {
    Log::Warning("GameObject '{}': layer {} is not a layer id (0..{}).", name_, layer,
                 Layers::kCount - 1);
    return false;
  }
  layer_ = layer;
  return true;
}

bool GameObject::SetLayerRecursively(int layer) {
  // An invalid layer stops here, before the children, so a bad id gives one Warning instead of one
  // per descendant.
  if (!SetLayer(layer)) return false;
  for (const auto& child : children_) child->SetLayerRecursively(layer);
  return true;
}

void GameObject::SetActive(bool active) {
  // Under an inactive parent the flag still changes, but RefreshActive then finds nothing to do;
  // the new value counts once the parent becomes active.
  if (destroyed_ || activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

namespace {

// The lists RefreshActive works in, kept from call to call so that showing and hiding objects
// (a scrolling list does it every frame) allocates nothing once they have grown. Made once and
// never destroyed: objects are still switched while statics are torn down (a game held in a
// static object), when a static or thread-local list would already be gone.
struct ActiveScratch {
  std::vector<GameObject*> changed;
  std::vector<ComponentHandle<Component>> components;
};

ActiveScratch& Scratch() {
  static ActiveScratch* const scratch = new ActiveScratch();
  return *scratch;
}

}  // namespace

void GameObject::RefreshActive() {
  // A hook that switches another object runs a nested call, which works above this call's
  // entries and gives the lists back at their size before it returns.
  std::vector<GameObject*>& changed = Scratch().changed;
  std::vector<ComponentHandle<Component>>& components = Scratch().components;
  const size_t changedBase = changed.size();
  PropagateActive(changed);
  if (changed.size() == changedBase) return;
  // Flags first, hooks after: a hook then sees the whole subtree in its new state. The
  // components are taken by handle because a hook may remove or destroy any of them.
  const size_t componentBase = components.size();
  for (size_t i = changedBase; i < changed.size(); ++i)
    for (const auto& component : changed[i]->components_) components.emplace_back(component.get());
  changed.resize(changedBase);
  const size_t componentEnd = components.size();
  for (size_t i = componentBase; i < componentEnd; ++i) {
    const ComponentHandle<Component> handle = components[i];  // a nested call may move the list
    if (Component* component = handle.Get()) component->SyncLive();
  }
  components.resize(componentBase);
}

void GameObject::PropagateActive(std::vector<GameObject*>& changed) {
  const bool now =
      activeSelf_ && !destroyed_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  // An unchanged result ends the walk: descendants depend on this object only through
  // activeInHierarchy_, so theirs are still right. This relies on flags below being up to date
  // before the call.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  changed.push_back(this);
  for (const auto& child : children_) child->PropagateActive(changed);
}

GameObject::Children& GameObject::Siblings() const {
  return parent_ != nullptr ? parent_->children_ : scene_->roots_;
}

std::unique_ptr<GameObject> GameObject::TakeFromOwner() {
  scene_->Touch();  // its components leave the scene's lists
  // Looked for from both ends at once: objects usually leave oldest first (expiring pools)
  // or newest first (a scene tearing down), and both then cost one step.
  Children& siblings = Siblings();
  size_t front = 0;
  size_t back = siblings.size();
  size_t found = siblings.size();
  // Each round checks one entry from the front and one from the back, until the two meet. With 5
  // siblings and this object at index 3, the checks go 0, 4, 1, 3.
  while (front < back) {
    if (siblings[front].get() == this) {
      found = front;
      break;
    }
    if (siblings[--back].get() == this) {
      found = back;
      break;
    }
    ++front;
  }
  if (found == siblings.size()) return nullptr;
  std::unique_ptr<GameObject> self = std::move(siblings[found]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(found));
  return self;
}

void GameObject::SetSceneRecursively(Scene* scene) {
  scene_ = scene;
  for (const auto& child : children_) child->SetSceneRecursively(scene);
}

bool GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (destroyed_) {
    Log::Warning("GameObject '{}' is destroyed: its parent can not change.", name_);
    return false;
  }
  if (parent == parent_) return true;
  if (parent != nullptr) {
    if (parent->destroyed_) {
      Log::Warning("GameObject '{}' can not move under '{}', which is destroyed.", name_,
                   parent->name_);
      return false;
    }
    // Moving below itself would make a cycle cut off from the scene. IsDescendantOf does not count
    // the object itself, hence the separate comparison.
    if (parent == this || parent->IsDescendantOf(*this)) {
      Log::Warning("GameObject '{}' can not move under '{}', which is itself or below it.", name_,
                   parent->name_);
      return false;
    }
  }
  // Read before the move, because the world placement is derived through the current parent.
  const glm::mat4 world = transform_.LocalToWorldMatrix();
  const glm::quat worldRotation = transform_.Rotation();

  std::unique_ptr<GameObject> self = TakeFromOwner();
  Scene* scene = parent != nullptr ? parent->scene_ : scene_;
  parent_ = parent;
  // Siblings() follows parent_, so the assignment above must come first for this to pick the new
  // owner's list. For a null parent that is the roots of the object's own scene.
  Siblings().push_back(std::move(self));
  if (scene != scene_) SetSceneRecursively(scene);
  // TakeFromOwner touched the old scene; scene_ is the new one by now, so a move between scenes
  // reaches both.
  scene_->Touch();

  transform_.MarkWorldDirty();
  if (worldPositionStays) transform_.SetWorldPlacement(world, worldRotation);
  // Runs last because it may call hooks, which should find the object in its final place.
  RefreshActive();
  return true;
}

size_t GameObject::SiblingIndex() const {
  const Children& siblings = Siblings();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  // Also the answer for an object that is not in the list, such as a destroyed one, so 0 does not
  // prove it is first.
  return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
  if (destroyed_) return;
  Children& siblings = Siblings();
  const size_t from = SiblingIndex();
  const size_t to = std::min(index, siblings.size() - 1);
  if (from != to) scene_->Touch();
  if (from < to) {
    // Moving later shifts the entries in between one place forward: in a, b, c, d, taking a from 0
    // to 2 gives b, c, a, d. The other branch mirrors it: d from 3 to 1 gives a, d, b, c.
    std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(from),
                siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                siblings.begin() + static_cast<std::ptrdiff_t>(to) + 1);
  } else if (to < from) {
    std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(to),
                siblings.begin() + static_cast<std::ptrdiff_t>(from),
                siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1);
  }
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p != nullptr; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

GameObject* GameObject::CreateChild(std::string name) {
  if (destroyed_) {
    Log::Warning("GameObject '{}' is destroyed: can not add the child '{}'.", name_, name);
    return nullptr;
  }
  children_.push_back(std::unique_ptr<GameObject>(new GameObject(*scene_, this, std::move(name))));
  return children_.back().get();
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

GameObject* GameObject::FindInLevel(const Children& level, std::string_view path) {
  const size_t slash = path.find('/');
  // Without a slash the count is npos, so the segment is the whole path. For "a/" the rest passed
  // down is empty, which the next call rejects.
  const std::string_view segment = path.substr(0, slash);
  if (segment.empty()) return nullptr;
  for (const auto& object : level) {
    if (object->name_ != segment) continue;
    if (slash == std::string_view::npos) return object.get();
    if (GameObject* found = FindInLevel(object->children_, path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  // Handled here because FindInLevel treats an empty segment as no match.
  if (path.empty()) return const_cast<GameObject*>(this);
  return FindInLevel(children_, path);
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (GameObject* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

// Collects names upwards and joins them in reverse: Hand under Arm under Body, seen from Body,
// gives "Arm/Hand". Where siblings share a name, Find on this path may return a different object.
std::optional<std::string> GameObject::PathBelow(const GameObject& ancestor) const {
  if (this == &ancestor) return std::string();
  std::vector<const std::string*> names;
  for (const GameObject* o = this; o != &ancestor; o = o->parent_) {
    // Reached after passing a root without meeting the ancestor; the loop condition alone would
    // not stop at null.
    if (o == nullptr) return std::nullopt;
    names.push_back(&o->name_);
  }
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (component == nullptr) return nullptr;
  if (destroyed_) {
    Log::Warning("GameObject '{}' is destroyed: can not add a '{}' component.", name_,
                 component->TypeName());
    return nullptr;
  }
  if (component->owner_ != nullptr) {
    Log::Warning("GameObject '{}': the '{}' component is on another object already.", name_,
                 component->TypeName());
    return nullptr;
  }
  Component* added = component.get();
  // Owner, id and slot are set before SyncLive, since the hooks it may run can already ask for
  // this component or its handle.
  added->owner_ = this;
  added->id_ = ObjectRegistry::Components().Add(added);
  // typeid of the dereferenced pointer gives the dynamic type, so the slot is that of the derived
  // class even when added through the base pointer.
  added->slot_ = component_cast::SlotOf(typeid(*added));
  components_.push_back(std::move(component));
  scene_->Touch();
  added->SyncLive();
  return added;
}

bool GameObject::RemoveComponent(Component* component) {
  // Refusing on a destroyed object also keeps hooks from taking components out while Destroy works
  // through them.
  if (component == nullptr || destroyed_) return false;
  auto it = std::find_if(components_.begin(), components_.end(),
                         [component](const auto& c) { return c.get() == component; });
  if (it == components_.end()) return false;
  // Out of the list first, so the hooks (and anything they call) no longer find it here.
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  scene_->Touch();
  owned->removed_ = true;
  owned->SyncLive();
  owned->OnDestroy();
  // Only after the hooks, so handles to the component still resolve inside them.
  ObjectRegistry::Components().Remove(owned->id_);
  // Parked instead of freed, because a component may be removing itself from one of its own
  // methods.
  scene_->destroyedComponents_.push_back(std::move(owned));
  return true;
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
  // Parents come before their children in the result, and so do their hooks in Destroy.
  if (destroyed_) return;
  out.push_back(this);
  for (const auto& child : children_) child->CollectSubtree(out);
}

void GameObject::Destroy() {
  if (destroyed_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(subtree);
  // Marked before any hook runs: from here on nothing can be added to, moved into or
  // activated in this subtree, whatever the hooks do.
  for (GameObject* object : subtree) {
    object->destroyed_ = true;
    object->activeInHierarchy_ = false;
  }
  std::vector<ComponentHandle<Component>> components;
  for (GameObject* object : subtree)
    for (const auto& component : object->components_) components.emplace_back(component.get());
  // A separate pass, so that every live component of the subtree is disabled before the first
  // OnDestroy runs.
  for (const auto& handle : components)
    if (Component* component = handle.Get()) component->SyncLive();
  for (const auto& handle : components) {
    if (Component* component = handle.Get()) {
      component->removed_ = true;
      component->OnDestroy();
    }
  }
  // The ids end only after both passes, so until then hooks can still reach the subtree through
  // handles.
  for (GameObject* object : subtree) {
    ObjectRegistry::Objects().Remove(object->id_);
    for (const auto& component : object->components_)
      ObjectRegistry::Components().Remove(component->id_);
  }
  // The subtree leaves the tree now but is freed with the scene's next CollectDestroyed.
  if (std::unique_ptr<GameObject> self = TakeFromOwner())
    scene_->destroyedObjects_.push_back(std::move(self));
  // Cleared only now because TakeFromOwner needs it to find the list. Descendants keep their
  // parent pointers and stay owned inside the parked subtree.
  parent_ = nullptr;
}

// Runs no hooks and leaves tree and flags alone. Handles held within the subtree to its own
// objects or components go empty too, so they must be taken again afterwards.
void GameObject::Reissue() {
  if (destroyed_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(subtree);
  for (GameObject* object : subtree) {
    ObjectRegistry::Objects().Remove(object->id_);
    object->id_ = ObjectRegistry::Objects().Add(object);
    for (const auto& component : object->components_) {
      ObjectRegistry::Components().Remove(component->id_);
      component->id_ = ObjectRegistry::Components().Add(component.get());
    }
  }
}

}  // namespace platform
