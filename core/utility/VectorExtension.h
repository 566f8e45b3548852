#pragma once
// Vector helpers of the UI: where a point of the world shows on a canvas.
#include <glm/vec3.hpp>

namespace platform {
struct Camera;
struct PixelRect;
class RectTransform;
}  // namespace platform

namespace gobble::VectorExtension {

// The world position projected to the picture by `worldCamera` (within its viewport of
// `uiView`), then mapped onto the canvas rectangle that the UI lays over `uiView`: canvas
// design units, z 0, the same space as UiPoint. The canvas has no camera of its own; `uiView`
// is the picture it is drawn over (origin bottom-left). A null canvas rectangle, or one that
// was never laid out, is taken as the root canvas of that view. A point behind the camera comes out
// mirrored, as a projection does.
glm::vec3 World2UI(const glm::vec3& worldPosition, const platform::Camera& worldCamera,
                   const platform::RectTransform* canvasRect, const platform::PixelRect& uiView);

}  // namespace gobble::VectorExtension
