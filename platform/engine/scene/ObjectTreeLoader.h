#pragma once
// Reads object-tree files (entity templates, form layouts, scenes) into ObjectTree templates.
//
// File format (JSON). A template is one object; a scene is {"objects": [object, ...]}:
//
//   {
//     "name": "Hero",                 // default "GameObject"
//     "id": "hero",                   // optional, unique in the file: a target for "#hero"
//     "layer": "Default",             // a layer name (Layers.h) or an id 0..31; default 0
//     "tag": "Player",                // optional
//     "active": true,                 // activeSelf; default true
//     "position": [0, 1.5, 0],        // local; default [0, 0, 0]
//     "rotation": [0, 90, 0],         // local; Euler degrees [x, y, z] (EulerAngles.h) or a
//                                     // quaternion [x, y, z, w]; default none
//     "scale": [1, 1, 1],             // local; three numbers or one for all axes; default 1
//     "components": [
//       {"type": "Camera", "enabled": true, "fov": 60, "target": "#head"}
//     ],
//     "children": [ {object}, ... ]
//   }
//
// A component entry names a type registered with the ComponentFactory; its other members are
// the component's fields, read by that type's read function (ComponentFields). References to
// other objects of the same file are "#id", a path of names (below the template's root, or
// starting with a root's name in a scene file), "." for the template's root, or null.
//
// Failures:
// - a missing or unreadable file, malformed JSON, or a document that is not an object: one
//   Error naming the asset, and no tree (nullptr): nothing is built;
// - an unknown component type, a dangling reference, a field or member of the wrong shape, an
//   unknown member: a Warning naming the file and the object (path from the file's root); that
//   item is skipped or takes its default, and the rest of the tree loads.
//
// Loading touches no scene and no handle, so it may run off the frame thread as long as the
// registered read functions allow it.
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ObjectTree.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class ObjectTreeLoader {
 public:
  // Reads a whole file into `out`, or returns false with a reason in `error`. The default
  // reads plain local files; a platform file layer can be passed instead.
  using ReadFileFn =
      std::function<bool(const std::string& path, std::string& out, std::string& error)>;

  // The factory must outlive the loader.
  explicit ObjectTreeLoader(const ComponentFactory& factory) : factory_(&factory) {}

  // `assetName` names the document in log lines.
  std::shared_ptr<const ObjectTree> Parse(std::string_view assetName, std::string_view text) const;
  std::shared_ptr<const ObjectTree> LoadFile(std::string_view assetName, const std::string& path,
                                             const ReadFileFn& read = {}) const;

 private:
  const ComponentFactory* factory_;
};

}  // namespace platform
