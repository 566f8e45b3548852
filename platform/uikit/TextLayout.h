#pragma once
// Lays a UTF-8 text out in a rectangle: lines split at "\n", words wrapped at spaces (and
// between Chinese characters, which need no spaces) when wrapping is on, the block aligned in
// nine ways. Positions are pixels from the rectangle's bottom-left corner.
//
// A wrapped word is never cut: when one word alone is wider than the rectangle, the whole text
// is set smaller (down to half its size) until every word fits; a word that still does not fit
// stays whole on a line of its own.
//
// With the ellipsis on, the text keeps to one line within the rectangle's width: line breaks
// and other control characters show as spaces, and a text too wide for the line is cut after
// its last whole character that leaves room for "…", which ends it.
//
// Invalid UTF-8 bytes show as U+FFFD; a character no font has shows as a box.
#include "platform/uikit/GlyphAtlas.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextAlignment : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct PlacedGlyph {
  char32_t codepoint = 0;
  glm::vec2 pen{0.0f};  // the pen on the baseline where the glyph was placed
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
};

struct TextLayoutCache {
  // The inputs of the layout below.
  std::string text;
  int pixelSize = 0;
  glm::vec2 rectSize{-1.0f};
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool wrap = false;
  float lineSpacing = 0.0f;
  bool ellipsis = false;
  uint64_t generation = 0;
  bool valid = false;
  // The result.
  std::vector<PlacedGlyph> glyphs;
  int lineCount = 0;
  int boxCount = 0;       // characters no font has
  glm::vec2 caret{0.0f};  // where a caret after the last character stands (its bottom)
  float lineHeight = 0.0f;
  float width = 0.0f;  // of the widest line
};

class TextLayout {
 public:
  // Decodes UTF-8; each invalid byte gives U+FFFD.
  static std::u32string Decode(std::string_view utf8);

  // Lays out `text` unless `cache` already holds exactly this layout (same inputs, same
  // atlas generation); true when it laid out anew.
  static bool Layout(std::string_view text, int pixelSize, glm::vec2 rectSize,
                     TextAlignment alignment, bool wrap, float lineSpacing, GlyphAtlas& atlas,
                     FontLibrary& fonts, TextLayoutCache& cache, bool ellipsis = false);
};

}  // namespace platform
