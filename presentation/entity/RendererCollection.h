#pragma once
// Renderers of a model's parts.
// An id-indexed asset list (see IdCollection.h); its array is "rendererGroup" in the asset.
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/entity/IdCollection.h"

#include <string_view>
#include <vector>

namespace gobble {

class RendererCollection
    : public IdCollection<RendererCollection, platform::ComponentHandle<platform::MeshRenderer>> {
 public:
  static constexpr std::string_view kTypeName = "RendererCollection";
  const std::vector<platform::ComponentHandle<platform::MeshRenderer>>& Items() const {
    return rendererGroup;
  }

  std::vector<platform::ComponentHandle<platform::MeshRenderer>> rendererGroup;
};

}  // namespace gobble
