#pragma once
// What the UI pass draws in one frame: textured, tinted quads in framebuffer pixels (origin at
// the bottom-left, y up), grouped into batches that share a texture and a clip rectangle.
//
// Promises: quads keep the order they were added in (later quads draw over earlier ones);
// AddQuad merges a quad into the last batch whenever texture and clip match, so a run of
// widgets from one atlas costs one draw call. A null texture samples opaque white.
#include "platform/render/PixelRect.h"
#include "platform/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct UiVertex {
  glm::vec2 position;  // framebuffer pixels
  glm::vec2 uv;        // texture coordinates, (0, 0) at the picture's bottom-left
  uint32_t color;      // RGBA8, red in the lowest byte
};

struct UiBatch {
  std::shared_ptr<Texture> texture;  // null: white
  bool clipped = false;
  PixelRect clip;  // framebuffer pixels, used when clipped
  uint32_t firstQuad = 0;
  uint32_t quadCount = 0;
};

struct UiDrawList {
  // Four vertices per quad: bottom-left, bottom-right, top-left, top-right.
  std::vector<UiVertex> vertices;
  std::vector<UiBatch> batches;

  // Set by FindCover: the quads before `firstShownQuad` are hidden under later opaque ones,
  // and `coversScreen` says the list hides everything drawn before it (the world too).
  uint32_t firstShownQuad = 0;
  bool coversScreen = false;

  void Clear() {
    vertices.clear();
    batches.clear();
    firstShownQuad = 0;
    coversScreen = false;
  }
  size_t QuadCount() const { return vertices.size() / 4; }

  static uint32_t PackColor(const glm::vec4& c);

  // Finds the last quad from which on untextured, unclipped, fully opaque, upright quads that
  // span the width of `area` (framebuffer pixels: the game's view) together cover its height
  // (a backdrop, a splash of bands): nothing drawn there before that quad can show. Sets
  // firstShownQuad and coversScreen; nothing is covered when no such quads tile the area.
  void FindCover(const PixelRect& area);

  // An axis-aligned quad from `min` to `max` showing the texture's uv rectangle uvMin..uvMax.
  // Empty or non-finite quads and fully transparent ones are skipped.
  void AddQuad(const std::shared_ptr<Texture>& texture, const glm::vec2& min, const glm::vec2& max,
               const glm::vec2& uvMin, const glm::vec2& uvMax, const glm::vec4& color,
               const PixelRect* clip = nullptr);
  // Any four corners (bottom-left, bottom-right, top-left, top-right order), for filled shapes.
  void AddQuad(const std::shared_ptr<Texture>& texture, const glm::vec2 (&corners)[4],
               const glm::vec2 (&uvs)[4], const glm::vec4& color, const PixelRect* clip = nullptr);

 private:
  // The y ranges of the covering quads FindCover has met, kept for its next call.
  std::vector<glm::vec2> coverRows_;
  // The colour packed last (NaN compares unequal, so a NaN colour is packed each time).
  glm::vec4 lastColor_{-1.0f};
  uint32_t lastPacked_ = 0;
};

}  // namespace platform
