#include "platform/uikit/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Characters that may start a new line without a space before them: CJK ideographs, kana,
// hangul, full-width forms and CJK punctuation.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsSpace(char32_t c) {
  // U+3000 also lies in the first range of BreaksAnywhere, so Layout has to test for a space
  // first. The no-break space is not listed and therefore holds words together.
  return c == U' ' || c == U'\t' || c == 0x3000;
}

// C0 and C1 control characters and DEL: nothing to draw.
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

constexpr char32_t kEllipsis = 0x2026;

// The text as one line no wider than `maxWidth`: controls become spaces, and a text too wide
// keeps the characters that leave room for the ellipsis (trailing spaces dropped) and ends in it.
template <class Advance>
std::u32string FitOneLine(std::u32string cps, float maxWidth, const Advance& advance) {
  float width = 0.0f;
  for (char32_t& c : cps) {
    if (IsControl(c)) c = U' ';
    width += advance(c);
  }
  if (width <= maxWidth) return cps;
  // With advances of 10, an ellipsis of 10 and a maxWidth of 45, six characters (60) are too wide:
  // room is 35, three are kept and the result is 40 wide.
  const float room = maxWidth - advance(kEllipsis);
  if (room < 0.0f) return {};
  size_t keep = 0;
  for (float x = 0.0f; keep < cps.size() && x + advance(cps[keep]) <= room; ++keep)
    x += advance(cps[keep]);
  while (keep > 0 && IsSpace(cps[keep - 1])) --keep;
  cps.resize(keep);
  cps.push_back(kEllipsis);
  return cps;
}

// x counts from the start of the line; the alignment is added only when the quads are made.
struct Placed {
  char32_t c;
  float x;
};
struct Line {
  std::vector<Placed> glyphs;
  float width = 0.0f;
};

// The inputs of one layout, as the cache keeps them.
struct LayoutInputs {
  std::string_view text;
  int pixelSize;
  glm::vec2 rectSize;
  TextAlignment alignment;
  bool wrap;
  float lineSpacing;
  bool ellipsis;
};

bool Holds(const TextLayoutCache& cache, const LayoutInputs& in, uint64_t generation) {
  return cache.valid && cache.text == in.text && cache.pixelSize == in.pixelSize &&
         cache.rectSize == in.rectSize && cache.alignment == in.alignment &&
         cache.wrap == in.wrap && cache.lineSpacing == in.lineSpacing &&
         cache.ellipsis == in.ellipsis && cache.generation == generation;
}

// Records the inputs and empties the result.
void Restart(TextLayoutCache& cache, const LayoutInputs& in) {
  cache.text.assign(in.text);
  cache.pixelSize = in.pixelSize;
  cache.rectSize = in.rectSize;
  cache.alignment = in.alignment;
  cache.wrap = in.wrap;
  cache.lineSpacing = in.lineSpacing;
  cache.ellipsis = in.ellipsis;
  cache.glyphs.clear();
  cache.boxCount = 0;
  cache.width = 0.0f;
}

// Where the pen stands after the line's last character.
template <class Advance>
float EndOf(const Line& line, const Advance& advance) {
  return line.glyphs.empty() ? 0.0f : line.glyphs.back().x + advance(line.glyphs.back().c);
}

// The end of the unit starting at i: a word, or one character that breaks anywhere, or one space.
size_t UnitEnd(const std::u32string& cps, size_t i) {
  size_t end = i + 1;
  if (IsSpace(cps[i]) || BreaksAnywhere(cps[i])) return end;
  while (end < cps.size() && cps[end] != U'\n' && cps[end] != U'\r' && !IsSpace(cps[end]) &&
         !BreaksAnywhere(cps[end]))
    ++end;
  return end;
}

// The width of the widest word (a run that may not be broken) of `cps`.
template <class Advance>
float WidestWord(const std::u32string& cps, const Advance& advance) {
  float widest = 0.0f;
  for (size_t i = 0; i < cps.size();) {
    const size_t end = UnitEnd(cps, i);
    if (!IsSpace(cps[i]) && cps[i] != U'\n' && cps[i] != U'\r') {
      float width = 0.0f;
      for (size_t k = i; k < end; ++k) width += advance(cps[k]);
      widest = std::max(widest, width);
    }
    i = end;
  }
  return widest;
}

// The pixel size for a wrapped text: the asked one, or when a single word is wider than the
// line, the largest size down to half of it at which every word fits. A word that still does
// not fit at half size stays whole and overflows rather than being cut.
int FittingPixelSize(const std::u32string& cps, int pixelSize, float maxWidth, GlyphAtlas& atlas) {
  if (maxWidth <= 0.0f || pixelSize <= 1) return pixelSize;
  const auto widestAt = [&](int size) {
    return WidestWord(cps, [&](char32_t c) { return atlas.Get(c, size).advance; });
  };
  const float widest = widestAt(pixelSize);
  if (widest <= maxWidth) return pixelSize;
  const int smallest = std::max(1, (pixelSize + 1) / 2);
  // Advances grow about linearly with the size; the guess is checked and walked down.
  int size = std::clamp(static_cast<int>(static_cast<float>(pixelSize) * maxWidth / widest),
                        smallest, pixelSize - 1);
  while (size > smallest && widestAt(size) > maxWidth) --size;
  return size;
}

// Places the characters on lines, greedily, unit by unit; with `wrap` a unit that does not fit
// starts a new line. Words never break inside: one wider than the whole line has a line of its
// own (the size was chosen so that this is rare).
template <class Advance>
std::vector<Line> BreakLines(const std::u32string& cps, bool wrap, float maxWidth,
                             const Advance& advance) {
  std::vector<Line> lines(1);
  for (size_t i = 0; i < cps.size();) {
    const char32_t c = cps[i];
    if (c == U'\n') lines.emplace_back();
    if (c == U'\n' || c == U'\r') {
      ++i;
      continue;
    }
    const size_t end = UnitEnd(cps, i);
    float unitWidth = 0.0f;
    for (size_t k = i; k < end; ++k) unitWidth += advance(cps[k]);
    Line* line = &lines.back();
    float x = EndOf(*line, advance);
    if (IsSpace(c)) {
      // Trailing spaces stay on the line they end but do not count toward its width.
      line->glyphs.push_back({c, x});
      i = end;
      continue;
    }
    if (wrap && !line->glyphs.empty() && x + unitWidth > maxWidth) {
      line = &lines.emplace_back();
      x = 0.0f;
    }
    for (size_t k = i; k < end; ++k) {
      line->glyphs.push_back({cps[k], x});
      x += advance(cps[k]);
    }
    i = end;
  }
  return lines;
}

// Sets each line's width (its spaces at the end left out); returns the widest.
template <class Advance>
float MeasureLines(std::vector<Line>& lines, const Advance& advance) {
  float widest = 0.0f;
  for (Line& line : lines) {
    line.width = 0.0f;
    for (const Placed& p : line.glyphs)
      if (!IsSpace(p.c)) line.width = std::max(line.width, p.x + advance(p.c));
    widest = std::max(widest, line.width);
  }
  return widest;
}

// The baseline of the first line: the block of lines aligned in the rectangle by the row of
// `alignment` (top, middle, bottom).
float FirstBaselineTop(const LayoutInputs& in, float blockHeight) {
  const int row = static_cast<int>(in.alignment) / 3;
  if (row == 1) return (in.rectSize.y + blockHeight) * 0.5f;
  if (row == 2) return blockHeight;
  return in.rectSize.y;
}

// The left edge of a line, by the column of `alignment` (left, centre, right).
float LineLeft(const LayoutInputs& in, const Line& line) {
  const int column = static_cast<int>(in.alignment) % 3;
  float left = 0.0f;
  if (column == 1) left = (in.rectSize.x - line.width) * 0.5f;
  if (column == 2) left = in.rectSize.x - line.width;
  return std::round(left);
}

// One line's drawable glyphs, on whole pixels, into the cache.
void PlaceLine(const Line& line, float left, float baseline, int pixelSize, GlyphAtlas& atlas,
               TextLayoutCache& cache) {
  for (const Placed& p : line.glyphs) {
    const GlyphInfo& g = atlas.Get(p.c, pixelSize);
    if (g.box) ++cache.boxCount;
    if (g.size.x <= 0.0f) continue;
    PlacedGlyph out;
    out.codepoint = p.c;
    out.pen = {std::round(left + p.x + g.offset.x) - g.offset.x, baseline};
    out.min = {std::round(left + p.x + g.offset.x), baseline + g.offset.y};
    out.max = out.min + g.size;
    out.uvMin = g.uvMin;
    out.uvMax = g.uvMax;
    cache.glyphs.push_back(out);
  }
}

}  // namespace

std::u32string TextLayout::Decode(std::string_view s) {
  std::u32string out;
  // Each pass of the loop uses at least one byte and adds one code point, so the byte count is an
  // upper bound.
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1Fu;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0Fu;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07u;
      extra = 3;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    if (i + static_cast<size_t>(extra) >= s.size()) {  // cut short by the end
      out.push_back(kReplacement);
      // Only the lead byte is consumed, so decoding resumes at the very next byte: E4 BD at the
      // end of the text gives two U+FFFD, one here and one when BD is read as a lead.
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((n & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (n & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are invalid too.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // kMin is indexed by the number of continuation bytes: C0 80 decodes to 0, below the 0x80 that
    // two bytes must reach, and is rejected.
    if (!ok || c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

bool TextLayout::Layout(std::string_view text, int pixelSize, glm::vec2 rectSize,
                        TextAlignment alignment, bool wrap, float lineSpacing, GlyphAtlas& atlas,
                        FontLibrary& fonts, TextLayoutCache& cache, bool ellipsis) {
  const LayoutInputs in{text, pixelSize, rectSize, alignment, wrap, lineSpacing, ellipsis};
  if (Holds(cache, in, atlas.Generation())) return false;
  Restart(cache, in);

  const float maxWidth = std::max(rectSize.x, 0.0f);
  const bool wrapping = wrap && !ellipsis;
  std::u32string cps = Decode(text);
  const int size = wrapping ? FittingPixelSize(cps, pixelSize, maxWidth, atlas) : pixelSize;
  auto advance = [&](char32_t c) { return atlas.Get(c, size).advance; };
  if (ellipsis) cps = FitOneLine(std::move(cps), maxWidth, advance);
  std::vector<Line> lines = BreakLines(cps, wrapping, maxWidth, advance);
  cache.width = MeasureLines(lines, advance);

  const FontMetrics m = fonts.Metrics(size);
  const float lineHeight =
      (m.lineHeight > 0.0f ? m.lineHeight : static_cast<float>(pixelSize) * 1.2f) *
      (lineSpacing > 0.0f ? lineSpacing : 1.0f);
  const float blockHeight =
      lineHeight * static_cast<float>(lines.size() - 1) + m.ascender + m.descender;
  const float top = FirstBaselineTop(in, blockHeight);
  for (size_t l = 0; l < lines.size(); ++l) {
    const float baseline = std::round(top - m.ascender - lineHeight * static_cast<float>(l));
    const float left = LineLeft(in, lines[l]);
    PlaceLine(lines[l], left, baseline, size, atlas, cache);
    if (l + 1 == lines.size())
      cache.caret = {left + EndOf(lines[l], advance), baseline - m.descender};
  }
  cache.lineCount = static_cast<int>(lines.size());
  cache.lineHeight = lineHeight;
  cache.generation = atlas.Generation();
  cache.valid = true;
  return true;
}

}  // namespace platform
