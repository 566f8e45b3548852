#pragma once
// The root of a UI tree drawn over the world, or a nested canvas that sorts on its own.
//
// A root canvas covers the whole view: it is laid out in design units (720 x 1280, widened or
// heightened to the view's shape so nothing is cropped) and scaled to the view's pixels.
// Canvases draw by sortingOrder, lowest first; equal orders keep scene order. A nested canvas
// with overrideSorting draws its subtree at its own sortingOrder; without it, it draws as part
// of its parent canvas.
#include "platform/engine/scene/Component.h"

#include <string_view>

namespace platform {

class Canvas : public Component {
 public:
  static constexpr std::string_view kTypeName = "Canvas";
  std::string_view TypeName() const override { return kTypeName; }

  int sortingOrder = 0;
  bool overrideSorting = false;
};

}  // namespace platform
