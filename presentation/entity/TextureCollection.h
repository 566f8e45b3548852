#pragma once
// Textures, as asset names the render layer resolves.
// An id-indexed asset list (see IdCollection.h); its array is "textureGroup" in the asset.
#include <string>
#include "presentation/entity/IdCollection.h"

#include <string_view>
#include <vector>

namespace gobble {

class TextureCollection : public IdCollection<TextureCollection, std::string> {
 public:
  static constexpr std::string_view kTypeName = "TextureCollection";
  const std::vector<std::string>& Items() const { return textureGroup; }

  std::vector<std::string> textureGroup;
};

}  // namespace gobble
