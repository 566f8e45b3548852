#pragma once
// What a UI raycast at a screen point reports, for input code that must know whether a touch
// began on a widget. The UI kit supplies the raycaster (UiRaycaster); input code only filters
// and counts the hits. A hit names the object it struck and the layer that object was on when
// the ray was cast, so a hit stays meaningful even if the object goes away within the frame.
#include <glm/vec2.hpp>

#include <functional>
#include <vector>

#include "platform/engine/scene/ObjectHandle.h"

namespace platform {

struct UiRaycastHit {
  ObjectHandle object;
  int layer = 0;
};

// Fills `hits` (cleared by the caller) with every UI element under `screenPosition`, in screen
// pixels with the origin at the bottom-left, topmost first.
using UiRaycaster = std::function<void(glm::vec2 screenPosition, std::vector<UiRaycastHit>& hits)>;

}  // namespace platform
