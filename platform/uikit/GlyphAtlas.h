#pragma once
// The glyphs the UI has drawn so far, rendered at run time into one texture (white, with the
// glyph's coverage as alpha) and packed in shelves.
//
// Promises: each (character, pixel size) is rendered once; Commit uploads what was added since
// the last Commit in one texture change, and between commits the pixels are kept only in the
// texture. When the texture is full it starts over (twice the
// side, up to 4096) and Generation() moves on: glyph rectangles handed out before are then
// stale and callers lay their text out again. A character no font has gets a box glyph.
#include "platform/render/Texture.h"
#include "platform/uikit/FontLibrary.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace platform {

struct GlyphInfo {
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
  glm::vec2 size{0.0f};    // pixels; zero for blanks
  glm::vec2 offset{0.0f};  // from the pen on the baseline to the bitmap's bottom-left
  float advance = 0.0f;
  bool box = false;  // no font has this character
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(FontLibrary& fonts, int side = 512);

  // With an outline radius (pixels, 0..32) the glyph comes grown by that much all round, soft
  // edged: drawn under the plain glyph, it outlines it with one quad.
  const GlyphInfo& Get(char32_t codepoint, int pixelSize, int outline = 0);
  // A solid white texel, for rectangles drawn with the glyph texture (carets, underlines).
  glm::vec2 WhiteUv() const;

  void Commit();
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  uint64_t Generation() const { return generation_; }
  size_t GlyphCount() const { return glyphs_.size(); }
  int Side() const { return side_; }

 private:
  bool Place(int width, int height, int& x, int& y);
  void Reset(int side);
  void MakeBox(int pixelSize, GlyphBitmap& out) const;
  static void Dilate(GlyphBitmap& bitmap, int radius);

  FontLibrary& fonts_;
  int side_;
  Image pixels_;
  std::shared_ptr<Texture> texture_;
  bool dirty_ = false;
  uint64_t generation_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::unordered_map<uint64_t, GlyphInfo> glyphs_;
};

}  // namespace platform
