#pragma once
// The renderer interface: a frame is BeginFrame, one Render per camera (in the order the
// caller wants, usually increasing Camera::depth), then EndFrame.
//
// BeginFrame clears the whole output to black (the bars around a letterboxed view) and sets
// the view rectangle that screen cameras draw into; cameras with a target texture draw into
// that texture instead. Implementations: GlRenderer (OpenGL 3.3 core or ES 3.0) and
// NullRenderer (no GPU; records what would be drawn).
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/PixelRect.h"
#include "platform/render/RenderScene.h"
#include "platform/render/UiDrawList.h"

#include <cstdint>
#include <string_view>

namespace platform {

struct RenderOutput {
  int framebufferWidth = 0;
  int framebufferHeight = 0;
  PixelRect view;  // where the game's picture goes within the framebuffer
};

struct RenderStats {
  int views = 0;
  int drawCalls = 0;
  int64_t triangles = 0;
  int64_t particles = 0;
};

class IRenderer {
 public:
  virtual ~IRenderer() = default;

  virtual std::string_view Name() const = 0;
  // False for a renderer that draws nothing (NullRenderer, or a GL renderer whose shaders
  // failed to build).
  virtual bool IsDrawing() const = 0;

  virtual void BeginFrame(const RenderOutput& output) = 0;
  virtual void Render(const Camera& camera, const RenderScene& scene) = 0;
  virtual void EndFrame() = 0;

  // Draws the UI canvases' quads over what the cameras drew (between the last Render and
  // EndFrame), in list order, in framebuffer pixels.
  virtual void DrawUi(const UiDrawList& list) = 0;

  // The pixels of a render-target texture drawn this frame or before (rows top-down).
  // False when the texture is not a render target or nothing can be read.
  virtual bool ReadRenderTarget(const Texture& target, Image& out) = 0;

  // Counts of the frame in progress (or the last one, after EndFrame).
  virtual const RenderStats& Stats() const = 0;
};

}  // namespace platform
