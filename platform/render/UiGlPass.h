#pragma once
// Draws a UiDrawList over the current framebuffer with GL: one dynamic vertex buffer per frame,
// one draw call per batch, straight-alpha blending, a scissor for clipped batches, no depth.
// A batch without a texture draws with a program that samples none.
//
// Construct, use and destroy with the GL context current. If the shader fails to build, one
// Error is logged and Draw does nothing.
#include "platform/render/GlResourceCache.h"
#include "platform/render/GlShaderProgram.h"
#include "platform/render/IRenderer.h"
#include "platform/render/UiDrawList.h"

#include <epoxy/gl.h>

#include <vector>

namespace platform {

class UiGlPass {
 public:
  explicit UiGlPass(bool es);
  ~UiGlPass();
  UiGlPass(const UiGlPass&) = delete;
  UiGlPass& operator=(const UiGlPass&) = delete;

  bool IsReady() const { return ready_; }
  // Adds the draw calls and quads it issued to `stats`.
  void Draw(const UiDrawList& list, const RenderOutput& output, GlResourceCache& cache,
            RenderStats& stats);

 private:
  void EnsureIndices(size_t quads);

  struct Program {
    GlShaderProgram program;
    GLint screenSize = -1;
    GLint texture = -1;
  };
  bool ready_ = false;
  // Sprites and glyphs sample their texture; untextured batches (plain panels, masks, bars)
  // skip the read, the dearest part of a software rasteriser's pixel.
  Program textured_;
  Program plain_;
  GLuint vao_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  size_t indexQuads_ = 0;
};

}  // namespace platform
