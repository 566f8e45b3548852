/*
 * Turns a UiDrawList into GL draws on the default framebuffer. The constructor builds two programs
 * from one pair of shader sources and records the vertex layout; GlRenderer::DrawUi makes the pass
 * on its first call and then hands it each list. Draw uploads the vertices in one go, grows the
 * shared index buffer if needed, and walks the batches in list order, switching program, texture
 * and scissor between them. That order puts later quads on top, so batches must not be sorted.
 */
#include "platform/render/UiGlPass.h"

#include "platform/engine/Log.h"
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace platform {
namespace {

// Maps framebuffer pixels to clip space: on a target 1280 pixels wide, x = 320 gives 320 / 1280 *
// 2 - 1 = -0.5.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 outColor;
void main() {
#ifdef TEXTURED
  outColor = texture(uTexture, vUv) * vColor;
#else
  outColor = vColor;
#endif
}
)";

void* Offset(size_t bytes) {
  return reinterpret_cast<void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

UiGlPass::UiGlPass(bool es) {
  if (!textured_.program.Build("Ui", es, "#define TEXTURED 1\n", kUiVertex, kUiFragment) ||
      !plain_.program.Build("Ui+Plain", es, "", kUiVertex, kUiFragment)) {
    Log::Error("UI pass disabled: its shader did not build");
    return;
  }
  for (Program* p : {&textured_, &plain_}) {
    p->screenSize = p->program.Uniform("uScreenSize");
    p->texture = p->program.Uniform("uTexture");
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  // The vertex array records the attribute layout, the buffer each attribute reads and the element
  // buffer, so it has to be bound before the calls below.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(UiVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
  ready_ = true;
}

UiGlPass::~UiGlPass() {
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
  if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
}

// The index pattern is the same for every quad, so the buffer is kept across frames: 1500 quads
// give a capacity of 2048, or 12288 indices. The element binding belongs to the vertex array, so
// vao_ must be bound when this runs.
void UiGlPass::EnsureIndices(size_t quads) {
  if (quads <= indexQuads_) return;
  // Grow in powers of two so a UI that gains a few quads does not rebuild every frame.
  size_t capacity = std::max<size_t>(indexQuads_, 1024);
  while (capacity < quads) capacity *= 2;
  std::vector<uint32_t> indices(capacity * 6);
  for (size_t q = 0; q < capacity; ++q) {
    const auto base = static_cast<uint32_t>(q * 4);
    // Two triangles sharing the bottom-right to top-left edge; quad 1 has base 4 and gives 4, 6, 5
    // and 5, 6, 7.
    const uint32_t quad[6] = {base, base + 2, base + 1, base + 1, base + 2, base + 3};
    std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
               GL_STATIC_DRAW);
  indexQuads_ = capacity;
}

void UiGlPass::Draw(const UiDrawList& list, const RenderOutput& output, GlResourceCache& cache,
                    RenderStats& stats) {
  if (!ready_ || list.batches.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const int width = std::max(output.framebufferWidth, 1);
  const int height = std::max(output.framebufferHeight, 1);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over an opaque pixel gives 0.5 + 1 *
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBlendEquation(GL_FUNC_ADD);

  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  EnsureIndices(list.QuadCount());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Orphan last frame's storage, then fill: the driver need not wait for the GPU.
  const auto bytes = static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, list.vertices.data());

  for (Program* p : {&textured_, &plain_}) {
    p->program.Use();
    glUniform2f(p->screenSize, static_cast<float>(width), static_cast<float>(height));
    // The plain program does not use uTexture, so its location is -1, which glUniform1i ignores.
    glUniform1i(p->texture, 0);
  }
  // The loop above ends on plain_, so its order decides this starting value.
  const Program* current = &plain_;  // the one in use
  bool scissor = false;
  for (const UiBatch& batch : list.batches) {
    // Quads under a cover that hides the whole view are not drawn.
    const uint32_t end = batch.firstQuad + batch.quadCount;
    // A batch may straddle the cover: firstQuad 10 with 6 quads and firstShownQuad 12 leaves quads
    // 12 to 15, which is 24 indices from byte 12 * 6 * 4 = 288.
    const uint32_t first = std::max(batch.firstQuad, list.firstShownQuad);
    if (first >= end) continue;
    if (batch.clipped) {
      if (!scissor) glEnable(GL_SCISSOR_TEST);
      scissor = true;
      glScissor(batch.clip.x, batch.clip.y, std::max(batch.clip.width, 0),
                std::max(batch.clip.height, 0));
    } else if (scissor) {
      glDisable(GL_SCISSOR_TEST);
      scissor = false;
    }
    const Program* wanted = batch.texture != nullptr ? &textured_ : &plain_;
    if (wanted != current) {
      wanted->program.Use();
      current = wanted;
    }
    if (batch.texture != nullptr) glBindTexture(GL_TEXTURE_2D, cache.TextureFor(batch.texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                   Offset(static_cast<size_t>(first) * 6 * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(end - first) * 2;
  }
  // glClear obeys both the scissor test and the depth mask, so leaving either as the pass set it
  // would limit later clears.
  if (scissor) glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

// GlRenderer's UI entry point lives with the pass it drives; the pass is made on first use
// (most tests never draw UI) and shared_ptr lets GlRenderer.h keep it as an incomplete type.
void GlRenderer::DrawUi(const UiDrawList& list) {
  if (!ready_) return;
  // The pass is kept even when its shaders fail, so the build is not retried and logged on every
  // frame.
  if (!uiPass_) uiPass_ = std::make_shared<UiGlPass>(es_);
  uiPass_->Draw(list, output_, cache_, stats_);
  ReportGlErrors("UI pass");
}

}  // namespace platform
