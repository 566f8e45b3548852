#pragma once
// Clips everything below its object to the object's rectangle (a scroll area's viewport), both
// when drawing (a scissor) and when raycasting (points outside hit nothing below it).
#include "platform/engine/scene/Component.h"

#include <string_view>

namespace platform {

class RectMask : public Component {
 public:
  static constexpr std::string_view kTypeName = "RectMask";
  std::string_view TypeName() const override { return kTypeName; }
};

}  // namespace platform
