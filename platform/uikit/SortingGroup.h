#pragma once
// Draws its subtree at its own sorting order among the canvases, so effects under it (a
// particle burst, a sprite) can sit just above or below a given canvas.
#include "platform/engine/scene/Component.h"

#include <string_view>

namespace platform {

class SortingGroup : public Component {
 public:
  static constexpr std::string_view kTypeName = "SortingGroup";
  std::string_view TypeName() const override { return kTypeName; }

  int sortingOrder = 0;
};

}  // namespace platform
