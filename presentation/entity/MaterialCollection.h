#pragma once
// Materials, as asset names the render layer resolves (Assets/GameMain/.../X.mat.json).
// An id-indexed asset list (see IdCollection.h); its array is "materialGroup" in the asset.
#include <string>
#include "presentation/entity/IdCollection.h"

#include <string_view>
#include <vector>

namespace gobble {

class MaterialCollection : public IdCollection<MaterialCollection, std::string> {
 public:
  static constexpr std::string_view kTypeName = "MaterialCollection";
  const std::vector<std::string>& Items() const { return materialGroup; }

  std::vector<std::string> materialGroup;
};

}  // namespace gobble
