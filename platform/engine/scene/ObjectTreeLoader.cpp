/*
 * Turns the JSON text of a template or a scene into an immutable ObjectTree. LoadFile fetches the
 * text for Parse, which checks the outer shape and runs TreeBuilder in two calls: ReadObjects lays
 * out the nodes and notes where their component lists are, then ReadComponents makes the
 * prototypes and links them. The order matters because a reference may name an object anywhere in
 * the document, and the document must outlive both calls. Unreadable text or a wrong outer shape
 * gives nullptr; a mistake further in is logged and only the part concerned is skipped or
 * defaulted.
 */
#include "platform/engine/scene/ObjectTreeLoader.h"

#include "platform/engine/JsonParse.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/EulerAngles.h"
#include "platform/engine/scene/Layers.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

namespace platform {
namespace {

using nlohmann::json;

// Copies an array of minCount to maxCount finite numbers to out, which must have room for
// maxCount. The range is checked as double before narrowing: 1e39 is a finite double but too large
// for a float. On failure count is untouched and out may be partly filled, so callers use them
// only after true.
bool ReadNumbers(const json& value, size_t minCount, size_t maxCount, float* out, size_t& count) {
  if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
  for (size_t i = 0; i < value.size(); ++i) {
    const json& n = value[i];
    if (!n.is_number() || !std::isfinite(n.get<double>()) ||
        std::abs(n.get<double>()) > std::numeric_limits<float>::max())
      return false;
    out[i] = n.get<float>();
  }
  count = value.size();
  return true;
}

bool LocalRead(const std::string& path, std::string& out, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "the file '" + path + "' can not be opened";
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  // An empty file counts as read and gives empty text: inserting nothing marks the output stream
  // as failed, not the file.
  if (file.bad()) {
    error = "the file '" + path + "' can not be read";
    return false;
  }
  out = text.str();
  return true;
}

// One load: the document walked into nodes, then components and references.
class TreeBuilder {
 public:
  TreeBuilder(std::string_view asset, const ComponentFactory& factory, bool isScene,
              std::vector<ObjectTree::Node>& nodes)
      : asset_(asset), factory_(factory), isScene_(isScene), nodes_(nodes) {}

  // Pass 1: every object of the document, depth first, with its own members.
  void ReadObjects(const json& document) {
    struct Pending {
      const json* value;
      int parent;
    };
    // An explicit stack takes the place of recursion. Entries are pushed last to first and so
    // popped in file order: roots A (with child A1) and B become the nodes A, A1, B, the
    // depth-first order ObjectTree relies on.
    std::vector<Pending> stack;
    if (isScene_) {
      const json& objects = document["objects"];
      for (size_t i = objects.size(); i-- > 0;) stack.push_back({&objects[i], -1});
    } else {
      stack.push_back({&document, -1});
    }
    while (!stack.empty()) {
      const Pending pending = stack.back();
      stack.pop_back();
      if (!pending.value->is_object()) {
        if (pending.parent >= 0) {
          Warn(static_cast<size_t>(pending.parent),
               "a child that is not a JSON object is skipped.");
        } else {
          Log::Warning("Object tree '{}': an entry of 'objects' is not a JSON object; skipped.",
                       asset_);
        }
        continue;
      }
      // This index is shared by nodes_, children_, componentLists_ and paths_ (which ReadName
      // extends), so an accepted object must add one entry to each of them. Skipped values take no
      // index.
      const size_t index = nodes_.size();
      nodes_.emplace_back();
      nodes_[index].parent = pending.parent;
      children_.emplace_back();
      componentLists_.push_back(nullptr);
      const json* kids = ReadObject(*pending.value, index, nodes_[index]);
      if (pending.parent >= 0) {
        children_[static_cast<size_t>(pending.parent)].push_back(index);
      } else {
        roots_.push_back(index);
      }
      if (kids != nullptr)
        for (size_t i = kids->size(); i-- > 0;)
          stack.push_back({&(*kids)[i], static_cast<int>(index)});
    }
  }

  // Passes 2 and 3: prototype components, then the references between objects.
  void ReadComponents(std::vector<ObjectTree::Reference>& references, size_t& componentCount) {
    // A reference waiting for its target, with its owner's tree-wide component number; node and
    // typeName serve only the warnings. It is settled after the node loop, since its check looks
    // at the target's components and those may be read later.
    struct PendingReference {
      size_t node;
      size_t component;
      std::string typeName;
      ComponentFields::Reference reference;
    };
    std::vector<PendingReference> pending;
    const auto resolve = [this](std::string_view text) { return Resolve(text); };
    for (size_t i = 0; i < nodes_.size(); ++i) {
      if (componentLists_[i] == nullptr) continue;
      const json& list = *componentLists_[i];
      for (size_t k = 0; k < list.size(); ++k) {
        const json& entryJson = list[k];
        if (!entryJson.is_object()) {
          Warn(i, fmt::format("component entry {} is not a JSON object; skipped.", k));
          continue;
        }
        auto typeIt = entryJson.find("type");
        if (typeIt == entryJson.end() || !typeIt->is_string()) {
          Warn(i, fmt::format("component entry {} has no \"type\" text; skipped.", k));
          continue;
        }
        const std::string typeName = typeIt->get<std::string>();
        const ComponentFactory::Entry* entry = factory_.Find(typeName);
        if (entry == nullptr) {
          Warn(i, fmt::format("unknown component type '{}'; skipped.", typeName));
          continue;
        }
        std::unique_ptr<Component> prototype = entry->create();
        ComponentFields fields(entryJson, *prototype, {asset_, paths_[i], typeName, resolve});
        if (auto enabledIt = entryJson.find("enabled"); enabledIt != entryJson.end()) {
          if (enabledIt->is_boolean()) {
            prototype->SetEnabled(enabledIt->get<bool>());
          } else {
            fields.Warn("\"enabled\" should be true or false; it stays true.");
          }
        }
        // A read function that throws costs the whole component: the prototype is not stored, its
        // references are not queued and componentCount stays, so the numbers of later components
        // have no gap.
        if (entry->read) {
          try {
            entry->read(*prototype, fields);
          } catch (const std::exception& e) {
            // Read functions that dig into the raw JSON may trip over a wrong type.
            fields.Warn(fmt::format("its fields could not be read ({}); skipped.", e.what()));
            continue;
          }
        }
        for (const std::string& key : fields.UnreadFields())
          fields.Warn(fmt::format("unknown field '{}' is ignored.", key));
        // componentCount is still this component's own number here; it is raised once the
        // component is stored.
        for (ComponentFields::Reference& reference : fields.References())
          pending.push_back({i, componentCount, typeName, std::move(reference)});
        // Prototype and clone function go in as a pair, because instantiating calls clones[c] on
        // components[c].
        nodes_[i].components.push_back(std::move(prototype));
        nodes_[i].clones.push_back(entry->clone);
        ++componentCount;
      }
    }
    for (PendingReference& p : pending) {
      const ComponentFields::Reference& r = p.reference;
      if (r.target < 0) {
        Warn(p.node, fmt::format("component '{}', field '{}': no object '{}' in this tree; the "
                                 "reference stays empty.",
                                 p.typeName, r.field, r.text));
        continue;
      }
      const size_t target = static_cast<size_t>(r.target);
      if (r.check != nullptr && !r.check(nodes_[target].components)) {
        Warn(p.node, fmt::format("component '{}', field '{}': the object '{}' has no component "
                                 "of the wanted type; the reference stays empty.",
                                 p.typeName, r.field, paths_[target]));
        continue;
      }
      references.push_back({p.component, target, std::move(p.reference.apply)});
    }
  }

 private:
  void Warn(size_t node, std::string_view problem) const {
    Log::Warning("Object tree '{}': object '{}': {}", asset_, paths_[node], problem);
  }

  // Reads the members of one object; returns its "children" array, if any.
  const json* ReadObject(const json& value, size_t index, ObjectTree::Node& node) {
    ReadName(value, index, node);
    const json* kids = nullptr;
    for (const auto& item : value.items()) {
      const std::string& key = item.key();
      const json& v = item.value();
      if (key == "name") continue;
      if (key == "children") {
        if (v.is_array())
          kids = &v;
        else
          Warn(index, "\"children\" should be an array; the object has none.");
      } else if (!ReadMember(key, v, index, node)) {
        Warn(index, fmt::format("unknown member '{}' is ignored.", key));
      }
    }
    return kids;
  }

  // The name first: every later message names the object by its path.
  void ReadName(const json& value, size_t index, ObjectTree::Node& node) {
    node.name = "GameObject";
    const auto nameIt = value.find("name");
    const bool nameOk = nameIt == value.end() || nameIt->is_string();
    if (nameIt != value.end() && nameOk) node.name = nameIt->get<std::string>();
    // The parent was read earlier, so its path is complete: "Root/Panel" and "Row" give
    // "Root/Panel/Row". The path has to be added before the warning below, which looks it up.
    paths_.push_back(node.parent >= 0 ? paths_[static_cast<size_t>(node.parent)] + "/" + node.name
                                      : node.name);
    if (!nameOk) Warn(index, "\"name\" should be a string; the object is named GameObject.");
  }

  // One member other than the name and the children; false when the key is unknown.
  bool ReadMember(const std::string& key, const json& v, size_t index, ObjectTree::Node& node) {
    if (key == "id") {
      ReadId(v, index);
    } else if (key == "layer") {
      ReadLayer(v, index, node);
    } else if (key == "tag") {
      if (v.is_string())
        node.tag = v.get<std::string>();
      else
        Warn(index, "\"tag\" should be a string; ignored.");
    } else if (key == "active") {
      if (v.is_boolean())
        node.active = v.get<bool>();
      else
        Warn(index, "\"active\" should be true or false; it stays true.");
    } else if (key == "position" || key == "rotation" || key == "scale") {
      ReadTransform(key, v, index, node);
    } else if (key == "components") {
      if (v.is_array())
        componentLists_[index] = &v;
      else
        Warn(index, "\"components\" should be an array; the object has none.");
    } else {
      return false;
    }
    // A known key with a bad value also ends here: it has had its own warning and must not be
    // reported as unknown too.
    return true;
  }

  // The id is stored without a '#'. emplace leaves an existing entry alone, so of two objects with
  // the id "door" the earlier in depth-first order keeps it; the later one stays in the tree
  // without an id.
  void ReadId(const json& v, size_t index) {
    if (!v.is_string() || v.get<std::string>().empty()) {
      Warn(index, "\"id\" should be a non-empty string; ignored.");
    } else if (!ids_.emplace(v.get<std::string>(), index).second) {
      Warn(index, fmt::format("the id '{}' is taken by an earlier object; ignored.",
                              v.get<std::string>()));
    }
  }

  void ReadLayer(const json& v, size_t index, ObjectTree::Node& node) {
    // -1 marks no usable value. "UI" gives 5, and the number 7 is taken although it has no name,
    // while 32, 2.0 and an unknown name leave node.layer at 0. An unsigned number beyond int64_t
    // turns negative in the conversion and is refused too.
    int layer = -1;
    if (v.is_string()) layer = Layers::NameToLayer(v.get<std::string>());
    if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < Layers::kCount)
      layer = static_cast<int>(v.get<int64_t>());
    if (layer < 0)
      Warn(index,
           fmt::format("\"layer\" {} is no layer name or id 0..31; Default is used.", v.dump()));
    else
      node.layer = layer;
  }

  // "position", "rotation" or "scale".
  void ReadTransform(const std::string& key, const json& v, size_t index, ObjectTree::Node& node) {
    float n[4];
    size_t count = 0;
    if (key == "position") {
      if (ReadNumbers(v, 3, 3, n, count))
        node.position = glm::vec3(n[0], n[1], n[2]);
      else
        Warn(index, "\"position\" should be [x, y, z]; [0, 0, 0] is used.");
    } else if (key == "rotation") {
      // n[3] is set only when four numbers were read, so count is tested first. A quaternion no
      // longer than about 1e-6 (1e-12 squared) has no usable direction and is refused.
      if (ReadNumbers(v, 3, 4, n, count) &&
          (count == 3 || n[0] * n[0] + n[1] * n[1] + n[2] * n[2] + n[3] * n[3] > 1e-12f)) {
        // The file puts w last, while glm's constructor takes it first. Normalizing makes [0, 0,
        // 0, 2] the same as no rotation.
        node.rotation = count == 3 ? QuatFromEuler(glm::vec3(n[0], n[1], n[2]))
                                   : glm::normalize(glm::quat(n[3], n[0], n[1], n[2]));
      } else {
        Warn(index,
             "\"rotation\" should be Euler degrees [x, y, z] or a quaternion [x, y, z, w]; "
             "no rotation is used.");
      }
    } else if (v.is_number() && ReadNumbers(json::array({v}), 1, 1, n, count)) {
      // The single number was wrapped in an array to get the same finite and range checks; 2 gives
      // (2, 2, 2).
      node.scale = glm::vec3(n[0]);
    } else if (ReadNumbers(v, 3, 3, n, count)) {
      node.scale = glm::vec3(n[0], n[1], n[2]);
    } else {
      Warn(index, "\"scale\" should be [x, y, z] or one number; 1 is used.");
    }
  }

  // Turns the text of a reference into a node index, or -1. "#door" goes by id; "." is the root of
  // a template and finds nothing in a scene, which can have several roots. Other text is a path:
  // its first name is a root in a scene, but a child of the root in a template, where the root's
  // own name is left out.
  int Resolve(std::string_view text) const {
    if (text.empty()) return -1;
    if (text[0] == '#') {
      auto it = ids_.find(std::string(text.substr(1)));
      return it != ids_.end() ? static_cast<int>(it->second) : -1;
    }
    if (roots_.empty()) return -1;
    if (text == ".") return isScene_ ? -1 : static_cast<int>(roots_[0]);
    return FindPath(isScene_ ? roots_ : children_[roots_[0]], text);
  }

  // Like GameObject::Find: siblings of the same name are each tried in order.
  int FindPath(const std::vector<size_t>& level, std::string_view path) const {
    // With two siblings named List where only the second holds Row, "List/Row" fails in the first
    // and is found in the second. An empty name matches nothing, so "List/" and "List//Row" give
    // -1.
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    if (segment.empty()) return -1;
    for (size_t index : level) {
      if (nodes_[index].name != segment) continue;
      if (slash == std::string_view::npos) return static_cast<int>(index);
      const int found = FindPath(children_[index], path.substr(slash + 1));
      if (found >= 0) return found;
    }
    return -1;
  }

  std::string_view asset_;
  const ComponentFactory& factory_;
  bool isScene_;
  std::vector<ObjectTree::Node>& nodes_;
  std::vector<std::string> paths_;
  std::vector<std::vector<size_t>> children_;
  std::vector<size_t> roots_;
  // Null where the object has no usable "components" array.
  std::vector<const json*> componentLists_;
  std::unordered_map<std::string, size_t> ids_;
};

}  // namespace

std::shared_ptr<const ObjectTree> ObjectTreeLoader::Parse(std::string_view assetName,
                                                          std::string_view text) const {
  // Bounded: a tree nested thousands of levels deep would take memory by the square of its
  // depth (every object keeps its path) and stack by its depth.
  json document;
  std::string error;
  if (!ParseJsonBounded(text, document, error)) {
    Log::Error("Can not load object tree '{}': {}", assetName, error);
    return nullptr;
  }
  if (!document.is_object()) {
    Log::Error("Can not load object tree '{}': the document is not a JSON object.", assetName);
    return nullptr;
  }
  // This member alone decides the form: with it the document is a scene with any number of roots,
  // without it the document is itself the one root.
  const bool isScene = document.contains("objects");
  if (isScene) {
    if (!document["objects"].is_array()) {
      Log::Error("Can not load object tree '{}': \"objects\" is not an array.", assetName);
      return nullptr;
    }
    for (const auto& item : document.items()) {
      if (item.key() != "objects")
        Log::Warning("Object tree '{}': unknown member '{}' of the scene is ignored.", assetName,
                     item.key());
    }
  }

  // The constructor is private and open to this class as a friend, so std::make_shared could not
  // call it.
  std::shared_ptr<ObjectTree> tree(new ObjectTree(std::string(assetName)));
  TreeBuilder builder(assetName, *factory_, isScene, tree->nodes_);
  builder.ReadObjects(document);
  builder.ReadComponents(tree->references_, tree->componentCount_);
  // A scene with an empty "objects" array still gives a tree, just one without nodes.
  return tree;
}

std::shared_ptr<const ObjectTree> ObjectTreeLoader::LoadFile(std::string_view assetName,
                                                             const std::string& path,
                                                             const ReadFileFn& read) const {
  std::string text;
  std::string error;
  // A given read function replaces the disk altogether: its failure is final and LocalRead is not
  // tried. It may leave error empty, hence the default text.
  if (!(read ? read(path, text, error) : LocalRead(path, text, error))) {
    Log::Error("Can not load object tree '{}': {}.", assetName,
               error.empty() ? "the file can not be read" : error);
    return nullptr;
  }
  return Parse(assetName, text);
}

}  // namespace platform
