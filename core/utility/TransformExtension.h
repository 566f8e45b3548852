#pragma once
// Transform helpers of the entities and forms.
namespace platform {
class Transform;
}

namespace gobble::TransformExtension {

// Puts the transform back on its parent's origin: local position (0, 0, 0), no rotation,
// local scale (1, 1, 1). The world placement then equals the parent's (the world origin for a
// root); children keep their own local placement and move with it.
void ResetToLocal(platform::Transform& transform);

}  // namespace gobble::TransformExtension
