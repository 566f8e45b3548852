#pragma once
// Reads a mesh description (JSON) into a Mesh, or gives the placeholder cube.
//
// A description is either explicit data:
//   { "vertices": { "positions": [x, y, z, ...], "normals": [...], "colors": [r, g, b, a, ...],
//                   "uvs": [u, v, ...] },
//     "indices": [...]                      or  "subMeshes": [[...], [...]],
//     "morphs": [ { "name": "Fat", "positions": [dx, dy, dz, ...], "normals": [...] } ] }
// or procedural parts, each a sub-mesh (a material slot) of its own:
//   { "parts": [ { "primitive": "capsule", "radius": 0.5, "height": 2, "segments": 24,
//                  "rings": 16, "size": 1, "width": 1, "offset": [x, y, z],
//                  "scale": [x, y, z], "color": [r, g, b, a] }, ... ],
//     "morphs": [ { "name": "Fat", "scale": [x, y, z], "inflate": 0.1 } ] }
// where a lone part may be written at the top level ({ "primitive": "sphere", ... }).
// Primitives: "cube", "quad", "sphere", "cylinder", "capsule". A morph of parts scales the
// whole mesh about its origin and pushes it out along the normals; at most two morphs.
//
// Promises: never throws, never returns null. Broken JSON, a wrong field, data that does not
// make a valid mesh, or a missing file (Missing) give one Error naming the asset and the
// reason, and a unit cube painted magenta, marked IsPlaceholder(). An unknown field is a
// Warning and is ignored.
#include "platform/render/Mesh.h"

#include <memory>
#include <string_view>

namespace platform {

class MeshLoader {
 public:
  static std::shared_ptr<Mesh> Load(std::string_view assetName, std::string_view json);
  static std::shared_ptr<Mesh> Missing(std::string_view assetName, std::string_view reason);
  // The stand-in: a magenta unit cube named after the asset.
  static std::shared_ptr<Mesh> Placeholder(std::string_view assetName);
};

}  // namespace platform
