/*
 * Turns a loaded tree into live objects, whole or one branch at a time, and can set its references
 * again later. These walks go through nodes_ in stored order and fill side tables indexed by node
 * and by tree-wide component number, which is how a Reference finds both its ends. Building has
 * three steps: objects and component copies under inactive roots, then references, then
 * activation. Activation comes last because its hooks may use, or even destroy, what was just
 * built.
 */
#include "platform/engine/scene/ObjectTree.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

#include <vector>

namespace platform {

size_t ObjectTree::RootCount() const {
  size_t count = 0;
  for (const Node& node : nodes_)
    if (node.parent < 0) ++count;
  return count;
}

GameObject* ObjectTree::Instantiate(Scene& scene) const {
  return Build(&scene, nullptr);
}

GameObject* ObjectTree::Instantiate(GameObject& parent) const {
  return Build(nullptr, &parent);
}

// Exactly one of scene and parent is non-null; only nodes without a parent of their own use it.
GameObject* ObjectTree::Build(Scene* scene, GameObject* parent) const {
  std::vector<GameObject*> made(nodes_.size(), nullptr);
  std::vector<Component*> components;
  components.reserve(componentCount_);
  GameObject* first = nullptr;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& node = nodes_[i];
    GameObject* object = nullptr;
    if (node.parent >= 0) {
      object = made[static_cast<size_t>(node.parent)]->CreateChild(node.name);
    } else {
      object = parent != nullptr ? parent->CreateChild(node.name) : scene->CreateObject(node.name);
    }
    if (object == nullptr) {
      // The destination refused (a destroyed parent, a scene being torn down); undo the roots
      // made so far. They are inactive, so no component of theirs went live.
      for (size_t j = 0; j < i; ++j)
        if (nodes_[j].parent < 0) made[j]->Destroy();
      return nullptr;
    }
    made[i] = object;
    // Roots stay inactive until the whole tree is built; below them activeSelf is the file's.
    object->SetActive(node.parent >= 0 && node.active);
    object->SetLayer(node.layer);
    object->SetTag(node.tag);
    object->GetTransform().SetLocalPlacement(node.position, node.rotation, node.scale);
    // The result is stored even when it is null, so positions keep matching Reference::component:
    // with 2, 0 and 1 components on the first three nodes, number 2 is the third node's.
    for (size_t c = 0; c < node.components.size(); ++c)
      components.push_back(object->AddComponent(node.clones[c](*node.components[c])));
    if (first == nullptr) first = object;
  }
  // A component may refer to an object further down the file, so this waits until made is
  // complete.
  for (const Reference& reference : references_) {
    if (Component* component = components[reference.component])
      reference.apply(*component, *made[reference.target]);
  }
  for (size_t i = 0; i < nodes_.size(); ++i) {
    // A hook of an earlier root may have destroyed a later one.
    if (nodes_[i].parent < 0 && !made[i]->IsDestroyed()) made[i]->SetActive(nodes_[i].active);
  }
  // Null for an empty tree, and also when a hook run by the activation above destroyed the first
  // root.
  return first != nullptr && !first->IsDestroyed() ? first : nullptr;
}

// Goes down one name at a time and takes the first child that matches, without going back to try a
// later sibling of the same name. "Panel/List" looks for Panel among the root's children, then for
// List among Panel's. An empty path is the first root itself, and a trailing slash changes
// nothing.
size_t ObjectTree::FindNode(std::string_view path) const {
  if (nodes_.empty() || nodes_[0].parent >= 0) return std::string_view::npos;
  size_t at = 0;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    size_t child = std::string_view::npos;
    for (size_t i = at + 1; i < nodes_.size(); ++i) {
      if (nodes_[i].parent == static_cast<int>(at) && nodes_[i].name == name) {
        child = i;
        break;
      }
    }
    if (child == std::string_view::npos) return child;
    at = child;
  }
  return at;
}

GameObject* ObjectTree::InstantiateBranch(std::string_view path, GameObject& parent) const {
  const size_t top = FindNode(path);
  if (top == std::string_view::npos || parent.IsDestroyed()) return nullptr;
  // Depth-first order: the branch is the run of nodes after `top` whose parents lie in it.
  std::vector<GameObject*> made(nodes_.size(), nullptr);
  // Sized for the whole tree, as references number components over all nodes; slots outside the
  // branch stay null.
  std::vector<Component*> components(componentCount_, nullptr);
  size_t componentIndex = 0;
  // Skips the numbers used before the branch: if the nodes ahead of it hold 2 and 1 components,
  // its first one gets number 3.
  for (size_t i = 0; i < top; ++i) componentIndex += nodes_[i].components.size();
  GameObject* root = nullptr;
  for (size_t i = top; i < nodes_.size(); ++i) {
    const Node& node = nodes_[i];
    GameObject* object = nullptr;
    if (i == top) {
      object = root = parent.CreateChild(node.name);
    } else if (node.parent >= 0 && made[static_cast<size_t>(node.parent)] != nullptr) {
      object = made[static_cast<size_t>(node.parent)]->CreateChild(node.name);
    } else {
      break;  // past the branch
    }
    if (object == nullptr) {
      if (root != nullptr) root->Destroy();
      return nullptr;
    }
    made[i] = object;
    object->SetActive(i != top && node.active);
    object->SetLayer(node.layer);
    object->SetTag(node.tag);
    object->GetTransform().SetLocalPlacement(node.position, node.rotation, node.scale);
    for (size_t c = 0; c < node.components.size(); ++c)
      components[componentIndex++] = object->AddComponent(node.clones[c](*node.components[c]));
  }
  for (const Reference& reference : references_) {
    Component* component = components[reference.component];
    GameObject* target = made[reference.target];
    if (component != nullptr && target != nullptr) reference.apply(*component, *target);
  }
  if (root != nullptr && !root->IsDestroyed()) root->SetActive(nodes_[top].active);
  return root != nullptr && !root->IsDestroyed() ? root : nullptr;
}

// Pairs nodes with live objects by position and fills the same tables as Build, with null where
// nothing matches. Roots after the first stay null, and so does everything below them.
void ObjectTree::Rebind(GameObject& root) const {
  std::vector<GameObject*> found(nodes_.size(), nullptr);
  std::vector<size_t> childrenSeen(nodes_.size(), 0);
  std::vector<Component*> components;
  components.reserve(componentCount_);
  bool firstRoot = true;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& node = nodes_[i];
    GameObject* object = nullptr;
    if (node.parent < 0) {
      // Only the first root is given; its name is the user's (an entity renames it).
      if (firstRoot) object = &root;
      firstRoot = false;
    } else if (GameObject* parent = found[static_cast<size_t>(node.parent)]) {
      object = parent->ChildAt(childrenSeen[static_cast<size_t>(node.parent)]);
      if (object != nullptr && object->Name() != node.name) object = nullptr;
    }
    // Counted even when the child did not match, so one renamed child does not shift the siblings
    // after it.
    if (node.parent >= 0) ++childrenSeen[static_cast<size_t>(node.parent)];
    found[i] = object;
    for (size_t c = 0; c < node.components.size(); ++c)
      components.push_back(object != nullptr ? object->ComponentAt(c) : nullptr);
  }
  for (const Reference& reference : references_) {
    Component* component = components[reference.component];
    GameObject* target = found[reference.target];
    if (component != nullptr && target != nullptr) reference.apply(*component, *target);
  }
}

}  // namespace platform
