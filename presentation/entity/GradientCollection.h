#pragma once
// Colour gradients.
// An id-indexed asset list (see IdCollection.h); its array is "gradientGroup" in the asset.
#include "platform/render/Gradient.h"
#include "presentation/entity/IdCollection.h"

#include <string_view>
#include <vector>

namespace gobble {

class GradientCollection : public IdCollection<GradientCollection, platform::Gradient> {
 public:
  static constexpr std::string_view kTypeName = "GradientCollection";
  const std::vector<platform::Gradient>& Items() const { return gradientGroup; }

  std::vector<platform::Gradient> gradientGroup;
};

}  // namespace gobble
