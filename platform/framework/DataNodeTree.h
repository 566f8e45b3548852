#pragma once
// The run-time blackboard: values named by dotted paths ("Game.SkipMenu", "UI.KcalFlyEndPos")
// that live for the run and are never persisted. Each segment of a path is a node of a tree;
// any node may hold a Variant, so "Game" and "Game.SkipMenu" can both hold values.
//
// Promises:
// - a path is one or more non-empty segments separated by '.'; any other path is refused with
//   a Warning (setters) or answers "nothing" (getters);
// - typed getters return the default when the node is missing or empty, and the default with
//   a Warning when it holds a value of another kind; nothing throws;
// - ForEachValue visits every node holding a value, parents before children and siblings in
//   name order, so a dump of the tree is the same for the same contents.
// Frame-thread only.
#include "platform/engine/Log.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/framework/Variant.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace platform {

class DataNodeTree : public ServiceComponent {
 public:
  DataNodeTree() = default;
  DataNodeTree(const DataNodeTree&) = delete;
  DataNodeTree& operator=(const DataNodeTree&) = delete;

  // Creates the nodes on the way as needed. False for an invalid path.
  bool SetData(std::string_view path, Variant value);
  // The node's value; nullptr when the node is missing (an empty node gives monostate).
  const Variant* GetData(std::string_view path) const;
  template <class T>
  T GetData(std::string_view path, T defaultValue) const;
  // The object held through a shared_ptr<T> or weak_ptr<T> in a std::any; empty otherwise.
  template <class T>
  std::shared_ptr<T> GetObject(std::string_view path) const;

  // True when the node exists and holds a value (not monostate).
  bool HasData(std::string_view path) const;
  // True when the node exists, with or without a value.
  bool HasNode(std::string_view path) const;
  // Removes the node and everything below it. False when it was not there.
  bool RemoveNode(std::string_view path);
  // Empties the node's value but keeps it and its children.
  bool ClearData(std::string_view path);
  // Removes every node.
  void Clear();
  // Nodes holding a value.
  size_t ValueCount() const;

  // Calls `visit(fullPath, value)` for every node that holds a value. `visit` must not change
  // the tree.
  void ForEachValue(const std::function<void(const std::string&, const Variant&)>& visit) const;

  void Shutdown() override { Clear(); }

  static bool IsValidPath(std::string_view path);

 private:
  struct Node {
    Variant value;
    std::map<std::string, std::unique_ptr<Node>, std::less<>> children;
  };
  const Node* FindNode(std::string_view path) const;
  Node* FindNode(std::string_view path);
  static void Walk(const Node& node, std::string& path,
                   const std::function<void(const std::string&, const Variant&)>& visit);
  static size_t CountValues(const Node& node);
  static void WarnKind(std::string_view path, const Variant& found, const char* wanted);

  Node root_;
};

template <class T>
T DataNodeTree::GetData(std::string_view path, T defaultValue) const {
  const Variant* value = GetData(path);
  if (value == nullptr || std::holds_alternative<std::monostate>(*value)) return defaultValue;
  if (const T* held = std::get_if<T>(value)) return *held;
  WarnKind(path, *value, VariantKindName(Variant(std::in_place_type<T>)));
  return defaultValue;
}

template <class T>
std::shared_ptr<T> DataNodeTree::GetObject(std::string_view path) const {
  const Variant* value = GetData(path);
  if (value == nullptr) return nullptr;
  const std::any* any = std::get_if<std::any>(value);
  if (any == nullptr) return nullptr;
  if (const auto* shared = std::any_cast<std::shared_ptr<T>>(any)) return *shared;
  if (const auto* weak = std::any_cast<std::weak_ptr<T>>(any)) return weak->lock();
  return nullptr;
}

}  // namespace platform
