#pragma once
// Meshes, as asset names the render layer resolves.
// An id-indexed asset list (see IdCollection.h); its array is "meshGroup" in the asset.
#include <string>
#include "presentation/entity/IdCollection.h"

#include <string_view>
#include <vector>

namespace gobble {

class MeshCollection : public IdCollection<MeshCollection, std::string> {
 public:
  static constexpr std::string_view kTypeName = "MeshCollection";
  const std::vector<std::string>& Items() const { return meshGroup; }

  std::vector<std::string> meshGroup;
};

}  // namespace gobble
