#pragma once
// The clips of a model (0 idle, 1 left-hand bite, 2 right-hand bite for the eaters).
// An id-indexed asset list (see IdCollection.h); its array is "clipGroup" in the asset.
#include "platform/anim/ClipTransition.h"
#include "presentation/entity/IdCollection.h"

#include <string_view>
#include <vector>

namespace gobble {

class ClipCollection : public IdCollection<ClipCollection, platform::ClipTransition> {
 public:
  static constexpr std::string_view kTypeName = "ClipCollection";
  const std::vector<platform::ClipTransition>& Items() const { return clipGroup; }

  std::vector<platform::ClipTransition> clipGroup;
};

}  // namespace gobble
