/*
 * Maps a world point to canvas units in three steps: camera viewport pixels, picture pixels, then
 * a fraction of the view scaled to the canvas.
 */
#include "core/utility/VectorExtension.h"

#include "platform/render/Camera.h"
#include "platform/render/PixelRect.h"
#include "platform/render/RenderQueue.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/UiLayout.h"

#include <glm/vec2.hpp>

namespace gobble::VectorExtension {

glm::vec3 World2UI(const glm::vec3& worldPosition, const platform::Camera& worldCamera,
                   const platform::RectTransform* canvasRect, const platform::PixelRect& uiView) {
  // The camera may draw into part of the picture only; its own pixels come first.
  const platform::PixelRect viewport = platform::RenderQueue::ViewportFor(worldCamera, uiView);
  const glm::vec2 viewportSize(static_cast<float>(viewport.width),
                               static_cast<float>(viewport.height));
  const glm::vec3 inViewport = worldCamera.WorldToScreenPoint(worldPosition, viewportSize);
  // The projection is relative to the viewport's corner, so its offset is added to get picture
  // pixels.
  const glm::vec2 screen(static_cast<float>(viewport.x) + inViewport.x,
                         static_cast<float>(viewport.y) + inViewport.y);

  platform::UiRect canvas{{0.0f, 0.0f}, platform::UiLayout::CanvasSize(uiView)};
  if (canvasRect != nullptr && canvasRect->WasLaidOut()) canvas = canvasRect->LastRect();
  // A view with no width or height counts as one pixel, which keeps the division below defined.
  const glm::vec2 viewSize(static_cast<float>(uiView.width > 0 ? uiView.width : 1),
                           static_cast<float>(uiView.height > 0 ? uiView.height : 1));
  const glm::vec2 origin(static_cast<float>(uiView.x), static_cast<float>(uiView.y));
  // With a 2000 x 1000 view at (100, 0) and a 1000 x 500 canvas from (0, 0), screen point (1100,
  // 500) lands on (500, 250).
  const glm::vec2 onCanvas = canvas.min + (screen - origin) / viewSize * canvas.Size();
  return {onCanvas.x, onCanvas.y, 0.0f};
}

}  // namespace gobble::VectorExtension
