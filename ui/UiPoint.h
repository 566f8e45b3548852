#pragma once
// Where a UI object is on its canvas, and putting it somewhere: the centre of the rectangle the
// last layout pass gave it, in canvas design units (z 0). The HUD writes these points for the
// effects that fly between its widgets (kcal tips, the food swap, the role progress).
//
// An object that was never laid out (no draw yet, or a null renderer) sits at its transform's
// position; PlaceAt then moves it by its transform alone.
#include <glm/vec3.hpp>

namespace platform {
class GameObject;
}

namespace gobble::UiPoint {

glm::vec3 Of(const platform::GameObject& object);
// Moves the object (through its transform's local offset) so that Of(object) is `point`.
void PlaceAt(platform::GameObject& object, const glm::vec3& point);

}  // namespace gobble::UiPoint
