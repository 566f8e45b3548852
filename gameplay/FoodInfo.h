#pragma once
// The colours of one food, carried on the root of each food model: the gradient the bite
// crumbs pick their colours from.
//
// Object-tree JSON: {"type": "FoodInfo", "gradient": [[r, g, b, a], [r, g, b, a]]} (start to
// end colour). A gradient of another shape is a Warning and leaves white.
#include "platform/engine/scene/Component.h"
#include "platform/render/Gradient.h"

#include <string_view>

namespace platform {
class ComponentFactory;
}

namespace gobble {

class FoodInfo : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "FoodInfo";
  std::string_view TypeName() const override { return kTypeName; }

  const platform::Gradient& GetGradient() const { return gradient; }

  platform::Gradient gradient{glm::vec4(1.0f), glm::vec4(1.0f)};
};

// Registers "FoodInfo" unless the factory has it already.
void RegisterFoodInfo(platform::ComponentFactory& factory);

}  // namespace gobble
