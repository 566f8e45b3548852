#pragma once
// A loaded object tree (an entity template, a form layout, a scene): the objects of one file
// with their placements and prototype components, ready to be instantiated any number of times.
//
// Instantiating builds the objects, copies each prototype component, sets the references
// between them, and only then activates the new roots, so every OnEnable sees a complete tree
// with its references set. No JSON is read at that point; the cost is the objects and
// components themselves. A tree is immutable once loaded and may be shared (std::shared_ptr)
// by everyone who instantiates it. Instantiate on the frame thread.
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ComponentFields.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;
class Scene;

class ObjectTree {
 public:
  ObjectTree(const ObjectTree&) = delete;
  ObjectTree& operator=(const ObjectTree&) = delete;

  const std::string& AssetName() const { return assetName_; }
  size_t NodeCount() const { return nodes_.size(); }
  size_t RootCount() const;
  size_t ReferenceCount() const { return references_.size(); }

  // Every root of the tree as a root of `scene`; returns the first root (nullptr when the
  // tree is empty or the scene takes no objects).
  GameObject* Instantiate(Scene& scene) const;
  // Every root of the tree as a child of `parent`, with the file's local placement; returns
  // the first root (nullptr when the tree is empty or `parent` is destroyed).
  GameObject* Instantiate(GameObject& parent) const;
  // One object of the tree and everything below it, as a new child of `parent` (a template
  // row of a list, copied as often as the list needs). `path` names the object below the
  // first root ("Panel/List/RowTemplate"); references that leave the branch stay unset.
  // Returns the copy, active as the file says, or nullptr when no object has that path.
  GameObject* InstantiateBranch(std::string_view path, GameObject& parent) const;

  // Sets the references between the objects of an instance again, after GameObject::Reissue
  // gave them new ids (a pooled entity reused: its own handles read as empty otherwise). The
  // instance's objects and components are found by their place under `root` (the tree's first
  // root); what was added later comes after the file's own at each level and shifts nothing.
  // A place that no longer matches (a child gone, another name) leaves its references unset.
  void Rebind(GameObject& root) const;

  // The loaded form. The types are public for the loader's helpers; only ObjectTreeLoader
  // fills a tree.
  // Nodes are kept in depth-first order, so a parent always comes before its children.
  struct Node {
    std::string name;
    std::string tag;
    int parent = -1;
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::vector<std::unique_ptr<Component>> components;  // prototypes, never attached
    std::vector<ComponentFactory::CloneFn> clones;       // one per prototype
  };
  struct Reference {
    size_t component;  // index over all components of the tree, in node order
    size_t target;     // node index
    ComponentFields::ApplyFn apply;
  };

 private:
  friend class ObjectTreeLoader;

  explicit ObjectTree(std::string assetName) : assetName_(std::move(assetName)) {}
  GameObject* Build(Scene* scene, GameObject* parent) const;
  // The node at `path` below the first root; npos when there is none.
  size_t FindNode(std::string_view path) const;

  std::string assetName_;
  std::vector<Node> nodes_;
  std::vector<Reference> references_;
  size_t componentCount_ = 0;
};

}  // namespace platform
