#pragma once
// Base of everything a canvas draws (images, raw images, texts): a colour that tints it, and
// whether it takes raycasts. A Button tints its target graphic through stateTint.
#include "platform/engine/scene/Component.h"

#include <glm/vec4.hpp>

namespace platform {

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
  // Multiplied into color when drawn; a Button's transition sets it.
  glm::vec4 stateTint{1.0f};

  glm::vec4 DrawColor() const { return color * stateTint; }
};

}  // namespace platform
