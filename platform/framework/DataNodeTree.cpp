/*
 * Stores values in a tree of nodes reached by splitting dotted paths. Lookups go through FindNode,
 * which stops at the first absent segment, while SetData walks the same way but creates what is
 * absent. A node may exist without a value, which is why having a node and having data are
 * separate questions. Each node is owned by its parent's map, so erasing one entry frees the whole
 * branch below it.
 */
#include "platform/framework/DataNodeTree.h"

namespace platform {
namespace {

// Calls `each(segment)` for every segment of a valid path; stops early when it returns false.
template <class F>
bool ForEachSegment(std::string_view path, F&& each) {
  // "a.b" yields "a" and then "b". A trailing dot, as in "a.", leaves start equal to the size,
  // which substr accepts, and yields an empty last segment that IsValidPath can reject.
  for (size_t start = 0;;) {
    const size_t dot = path.find('.', start);
    if (!each(path.substr(start, dot == std::string_view::npos ? dot : dot - start))) return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

}  // namespace

bool DataNodeTree::IsValidPath(std::string_view path) {
  if (path.empty()) return false;
  return ForEachSegment(path, [](std::string_view segment) { return !segment.empty(); });
}

const DataNodeTree::Node* DataNodeTree::FindNode(std::string_view path) const {
  if (!IsValidPath(path)) return nullptr;
  const Node* node = &root_;
  // Returning false at an absent child ends the walk before the null node would be dereferenced
  // for the next segment.
  ForEachSegment(path, [&node](std::string_view segment) {
    const auto it = node->children.find(segment);
    node = it == node->children.end() ? nullptr : it->second.get();
    return node != nullptr;
  });
  return node;
}

DataNodeTree::Node* DataNodeTree::FindNode(std::string_view path) {
  // Casting const away is sound here because this overload runs only on a non-const tree.
  return const_cast<Node*>(static_cast<const DataNodeTree*>(this)->FindNode(path));
}

bool DataNodeTree::SetData(std::string_view path, Variant value) {
  // Checked before any node is made; otherwise "a..b" would leave a stray "a" behind.
  if (!IsValidPath(path)) {
    Log::Warning("Data node path '{}' is invalid.", path);
    return false;
  }
  Node* node = &root_;
  ForEachSegment(path, [&node](std::string_view segment) {
    auto it = node->children.find(segment);
    if (it == node->children.end())
      it = node->children.emplace(std::string(segment), std::make_unique<Node>()).first;
    node = it->second.get();
    return true;
  });
  // Replaces any earlier value, whatever its kind, and leaves the children alone. Storing
  // monostate makes the node count as empty.
  node->value = std::move(value);
  return true;
}

const Variant* DataNodeTree::GetData(std::string_view path) const {
  const Node* node = FindNode(path);
  return node == nullptr ? nullptr : &node->value;
}

bool DataNodeTree::HasData(std::string_view path) const {
  const Node* node = FindNode(path);
  return node != nullptr && !std::holds_alternative<std::monostate>(node->value);
}

bool DataNodeTree::HasNode(std::string_view path) const {
  return FindNode(path) != nullptr;
}

// Erasing needs the map that owns the node, so the parent is looked up first. For "Game.UI.Pos"
// the last dot is at 7: the parent is "Game.UI" and the key is "Pos". A path without a dot is
// erased from the root.
bool DataNodeTree::RemoveNode(std::string_view path) {
  if (!IsValidPath(path)) return false;
  const size_t dot = path.rfind('.');
  Node* parent = dot == std::string_view::npos ? &root_ : FindNode(path.substr(0, dot));
  if (parent == nullptr) return false;
  const auto it =
      parent->children.find(dot == std::string_view::npos ? path : path.substr(dot + 1));
  if (it == parent->children.end()) return false;
  parent->children.erase(it);
  return true;
}

bool DataNodeTree::ClearData(std::string_view path) {
  Node* node = FindNode(path);
  if (node == nullptr) return false;
  node->value = std::monostate{};
  return true;
}

void DataNodeTree::Clear() {
  root_.children.clear();
  root_.value = std::monostate{};
}

size_t DataNodeTree::CountValues(const Node& node) {
  size_t count = std::holds_alternative<std::monostate>(node.value) ? 0 : 1;
  for (const auto& [name, child] : node.children) count += CountValues(*child);
  return count;
}

size_t DataNodeTree::ValueCount() const {
  return CountValues(root_);
}

// One string serves the whole recursion: each child appends its name and cuts it back to `mark`
// afterwards. From "Game" (mark 4) a child "Skip" makes "Game.Skip", then the path returns to 4
// characters. A visitor that keeps the path must therefore copy it.
void DataNodeTree::Walk(const Node& node, std::string& path,
                        const std::function<void(const std::string&, const Variant&)>& visit) {
  for (const auto& [name, child] : node.children) {
    const size_t mark = path.size();
    if (!path.empty()) path += '.';
    path += name;
    if (!std::holds_alternative<std::monostate>(child->value)) visit(path, child->value);
    Walk(*child, path, visit);
    path.resize(mark);
  }
}

void DataNodeTree::ForEachValue(
    const std::function<void(const std::string&, const Variant&)>& visit) const {
  std::string path;
  Walk(root_, path, visit);
}

void DataNodeTree::WarnKind(std::string_view path, const Variant& found, const char* wanted) {
  Log::Warning("Data node '{}' holds {}, not {}; using the default.", path, VariantKindName(found),
               wanted);
}

}  // namespace platform
