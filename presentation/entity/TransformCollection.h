#pragma once
// Transforms (objects) of a model or widget.
// An id-indexed asset list (see IdCollection.h); its array is "transformGroup" in the asset.
#include "platform/engine/scene/ObjectHandle.h"
#include "presentation/entity/IdCollection.h"

#include <string_view>
#include <vector>

namespace gobble {

class TransformCollection : public IdCollection<TransformCollection, platform::ObjectHandle> {
 public:
  static constexpr std::string_view kTypeName = "TransformCollection";
  const std::vector<platform::ObjectHandle>& Items() const { return transformGroup; }

  std::vector<platform::ObjectHandle> transformGroup;
};

}  // namespace gobble
