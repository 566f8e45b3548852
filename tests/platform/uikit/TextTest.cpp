// Text: UTF-8 decoding, the font fallback chain, boxes for characters no font has, wrapping,
// alignment, and what a missing or corrupt font does.
#include "UiTestSupport.h"

#include "platform/engine/Log.h"
#include "platform/uikit/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace gobble_test {
namespace {

using namespace platform;

// Takes text from its bytes to placed glyphs: decoding, choosing a font for each character,
// breaking and aligning lines, and rendering glyphs into an atlas that can start over. Fonts loads
// the Latin font first and the Chinese one second, which is why the tests expect font indexes 0
// and 1. The atlas refers to the library, so the library has to be declared before it. Lay uses
// size 32 and a new cache each time, so no layout is reused by accident; the tests about reuse
// call Layout themselves with a cache they keep. Tests that depend on real glyphs check loaded
// first.
struct Fonts {
  FontLibrary fonts;
  GlyphAtlas atlas{fonts};
  bool loaded = false;
  Fonts() {
    const auto read = AssetReader();
    loaded =
        fonts.AddFont(UiSystem::kLatinFont, read) && fonts.AddFont(UiSystem::kChineseFont, read);
  }
  TextLayoutCache Lay(std::string_view text, glm::vec2 size, bool wrap = true,
                      TextAlignment align = TextAlignment::UpperLeft) {
    TextLayoutCache cache;
    TextLayout::Layout(text, 32, size, align, wrap, 1.0f, atlas, fonts, cache);
    return cache;
  }
};

TEST(TextLayout, DecodesUtf8AndReplacesEachBadByte) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
  };
  // Each byte that can not be used gives one U+FFFD. E5 promises three bytes, so E5 90 at the end
  // gives two marks. C0 AF would be an overlong '/', and ED A0 80 would be the surrogate D800;
  // both are refused byte by byte. The stray 80 and the 'b' are separate literals because 'b' is a
  // hex digit and would be read as part of the escape.
  const Case cases[] = {
      {"ascii", "Ab", U"Ab"},
      {"two-byte", "caf\xc3\xa9", U"caf\u00e9"},
      {"three-byte", "\xe5\x90\x83", U"\u5403"},
      {"four-byte", "\xf0\x9f\x8d\x94", U"\U0001F354"},
      {"stray continuation",
       "a\x80"
       "b",
       U"a\uFFFDb"},
      {"cut short", "a\xe5\x90", U"a\uFFFD\uFFFD"},
      {"overlong", "\xc0\xaf", U"\uFFFD\uFFFD"},
      {"surrogate", "\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"invalid lead", "\xff", U"\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextLayout::Decode(c.bytes), c.expected) << c.name;
}

TEST(TextLayout, EachCharacterComesFromTheFirstFontThatHasIt) {
  Fonts f;
  ASSERT_TRUE(f.loaded);
  EXPECT_EQ(f.fonts.Find(U'A').font, 0);
  EXPECT_EQ(f.fonts.Find(U'\u5403').font, 1);  // 吃: only the Chinese font has it
  EXPECT_EQ(f.fonts.Find(U'\U0010FFFD').font, -1);
  // Mixed text: every visible character gets a glyph; the unknown one is a box.
  const TextLayoutCache t = f.Lay("Eat \u5403 \U0010FFFD!", {1000, 100});
  // E, a, t, the Chinese character, the box and '!' make six. The two spaces move the pen but
  // place no glyph.
  EXPECT_EQ(t.glyphs.size(), 6u);
  EXPECT_EQ(t.boxCount, 1);
  EXPECT_EQ(t.lineCount, 1);
}

TEST(TextLayout, WrapsAtSpacesAndBetweenChineseCharactersAndAligns) {
  Fonts f;
  ASSERT_TRUE(f.loaded);
  const std::string sentence = "Every bite earns kcal until the hero is full";
  const TextLayoutCache one = f.Lay(sentence, {200, 400}, false);
  EXPECT_EQ(one.lineCount, 1);
  EXPECT_GT(one.width, 200.0f);
  const TextLayoutCache wrapped = f.Lay(sentence, {200, 400});
  EXPECT_GE(wrapped.lineCount, 3);
  EXPECT_LE(wrapped.width, 200.0f);
  // The text width is held to 200, but a glyph's quad may reach slightly past it, hence the one
  // unit of slack.
  for (const PlacedGlyph& g : wrapped.glyphs) EXPECT_LE(g.max.x, 201.0f);

  // Sixteen characters without a space, so the line can only break between characters.
  const TextLayoutCache chinese = f.Lay("吃得越多长得越大吃得越多长得越大", {200, 400});
  EXPECT_GE(chinese.lineCount, 2);
  EXPECT_LE(chinese.width, 200.0f);

  // Upper-left starts at the top-left corner; lower-right ends at the bottom-right one.
  const TextLayoutCache ul = f.Lay("Hi", {300, 100}, true, TextAlignment::UpperLeft);
  const TextLayoutCache lr = f.Lay("Hi", {300, 100}, true, TextAlignment::LowerRight);
  EXPECT_LT(ul.glyphs.front().min.x, 5.0f);
  // y grows upwards: in a box 100 high, text at the top has its upper edge near 100 and text at
  // the bottom has its lower edge near 0.
  EXPECT_GT(ul.glyphs.front().max.y, 80.0f);
  EXPECT_GT(lr.glyphs.back().max.x, 290.0f);
  EXPECT_LT(lr.glyphs.back().min.y, 20.0f);
}

// The characters of each line, left to right, as text (ASCII only).
std::vector<std::string> LinesOf(const TextLayoutCache& t) {
  std::vector<std::pair<float, std::string>> rows;
  for (const PlacedGlyph& g : t.glyphs) {
    // Glyphs of one line share a baseline, so the pen's y tells which line a glyph is on. The half
    // unit absorbs rounding and is far less than the distance between lines.
    auto row = std::find_if(rows.begin(), rows.end(),
                            [&](const auto& r) { return std::abs(r.first - g.pen.y) < 0.5f; });
    if (row == rows.end()) row = rows.insert(rows.end(), {g.pen.y, std::string()});
    // Characters keep the order of the glyph list. Spaces have no glyph, so they are absent from
    // the result.
    row->second.push_back(static_cast<char>(g.codepoint));
  }
  // y grows upwards, so the highest baseline is the first line.
  std::sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> out;
  for (auto& r : rows) out.push_back(std::move(r.second));
  return out;
}

TEST(TextLayout, AWordTooWideForItsBoxShrinksTheTextAndIsNeverCut) {
  Fonts f;
  ASSERT_TRUE(f.loaded);
  // The word's own width, measured without wrapping, is the unit for the box widths below, so the
  // cases do not depend on the font's exact measurements.
  const float cheeseburger = f.Lay("Cheeseburger", {1000, 100}, false).width;
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
    bool smaller;
  };
  // At 0.8 of the word's width the text has to shrink to about 0.8 of its size. At 0.2 it would
  // need a fifth, but shrinking stops at half, so the word stays whole and sticks out of its box.
  // The 2 units added in the first case keep rounding from making a fitting word look too wide.
  const Case cases[] = {
      {"fits: the asked size",
       "Cheeseburger\n20",
       cheeseburger + 2.0f,
       {"Cheeseburger", "20"},
       false},
      {"a little too wide: smaller, whole",
       "Cheeseburger\n20",
       cheeseburger * 0.8f,
       {"Cheeseburger", "20"},
       true},
      {"other words still wrap at spaces",
       "Big Cheeseburger",
       cheeseburger * 0.8f,
       {"Big", "Cheeseburger"},
       true},
      {"far too wide: half size, still whole",
       "Cheeseburger",
       cheeseburger * 0.2f,
       {"Cheeseburger"},
       true},
  };
  for (const Case& c : cases) {
    const TextLayoutCache t = f.Lay(c.text, {c.width, 400});
    EXPECT_EQ(LinesOf(t), c.lines) << c.name;
    // The quad height of the first glyph stands for the text size. Both layouts start with the
    // same letter, so the heights can be compared.
    const float height = t.glyphs.empty() ? 0.0f : t.glyphs.front().max.y - t.glyphs.front().min.y;
    const TextLayoutCache asked = f.Lay(c.text, {1000, 400});
    const float askedHeight = asked.glyphs.front().max.y - asked.glyphs.front().min.y;
    EXPECT_EQ(height < askedHeight, c.smaller) << c.name;
    // Below half the word's width even the smallest allowed size is too wide, so only the wider
    // boxes have to hold the text.
    if (c.width >= cheeseburger * 0.5f) {
      EXPECT_LE(t.width, c.width) << c.name;
    }
    // The limit is half size; 0.45 leaves room for the rounding of glyph quads.
    EXPECT_GE(height, askedHeight * 0.45f) << c.name << ": no smaller than half";
  }
  // Chinese still breaks between characters at the asked size.
  const TextLayoutCache chinese = f.Lay("吃得越多长得越大", {100, 400});
  const TextLayoutCache chineseWide = f.Lay("吃得越多长得越大", {1000, 400});
  EXPECT_GE(chinese.lineCount, 2);
  // Exact equality holds because a text that can break between characters has no word that forces
  // it to shrink.
  EXPECT_EQ(chinese.glyphs.front().max.y - chinese.glyphs.front().min.y,
            chineseWide.glyphs.front().max.y - chineseWide.glyphs.front().min.y);
}

TEST(TextLayout, AnEllipsisKeepsTheTextToOneLineThatFits) {
  Fonts f;
  ASSERT_TRUE(f.loaded);
  const auto lay = [&f](std::string_view text, float width) {
    TextLayoutCache cache;
    // Wrapping is on here too, and the ellipsis has to win over it: the text is cut at the first
    // line instead of going on to a second.
    TextLayout::Layout(text, 32, {width, 50}, TextAlignment::MiddleCenter, true, 1.0f, f.atlas,
                       f.fonts, cache, /*ellipsis=*/true);
    return cache;
  };
  const auto shown = [](const TextLayoutCache& c) {
    std::u32string out;
    for (const PlacedGlyph& g : c.glyphs) out.push_back(g.codepoint);
    return out;
  };
  // A text that fits is left as it is.
  EXPECT_EQ(shown(lay("Mia", 200)), U"Mia");
  struct Case {
    const char* name;
    std::string text;
    float width;
  };
  // Each text is wider than its box, so each has to be cut. Between them they cover a word with no
  // place to break, a cut next to a space, text without spaces, control characters, and characters
  // that the fonts may lack or that run right to left.
  const Case cases[] = {
      {"long word", std::string(200, 'W'), 200},
      {"words, cut after a space", "Gobble the whole banquet table", 220},
      {"Chinese", "吃得越多长得越大吃得越多长得越大", 200},
      {"line breaks and controls", "Mia\nthe\tbig\x01\x1b[0m eater\x7f of pies", 240},
      {"emoji and right-to-left",
       "\U0001F354\u05E9\u05DC\u05D5\u05DD \u0639\u0627\u0644\u0645 "
       "\u202E\U0001F60B eats a lot of burgers",
       200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextLayoutCache t = lay(c.text, c.width);
    EXPECT_EQ(t.lineCount, 1);
    EXPECT_LE(t.width, c.width);
    for (const PlacedGlyph& g : t.glyphs) EXPECT_LE(g.max.x, c.width + 1.0f);
    const std::u32string s = shown(t);
    // Stops here when nothing was drawn, since back() on an empty string is undefined.
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back(), U'\u2026') << "a cut text ends in the ellipsis";
    // Exactly one, and last: a cut that was tried and then shortened must not leave an earlier
    // ellipsis behind.
    EXPECT_EQ(std::count(s.begin(), s.end(), U'\u2026'), 1);
  }
  // Controls never draw as boxes or break the line, even when the text fits.
  const TextLayoutCache controls =
      lay("a\nb\x01"
          "c",
          400);
  EXPECT_EQ(controls.lineCount, 1);
  EXPECT_EQ(controls.boxCount, 0);
  // The line break and the control character are dropped, not replaced by a space, so the letters
  // close up.
  EXPECT_EQ(shown(controls), U"abc");
  // Too narrow for even the ellipsis: nothing is drawn.
  EXPECT_TRUE(lay("Mia", 4).glyphs.empty());
  // The same text and box laid out without the ellipsis is a new layout, wrapped again.
  TextLayoutCache cache;
  TextLayout::Layout(cases[1].text, 32, {220, 200}, TextAlignment::MiddleCenter, true, 1.0f,
                     f.atlas, f.fonts, cache, true);
  // Only the ellipsis flag differs from the call before. True means that the layout was done
  // again, so the flag has to be part of what the cache compares; otherwise the single cut line
  // would be kept.
  EXPECT_TRUE(TextLayout::Layout(cases[1].text, 32, {220, 200}, TextAlignment::MiddleCenter, true,
                                 1.0f, f.atlas, f.fonts, cache, false));
  EXPECT_GT(cache.lineCount, 1);
}

TEST(TextLayout, ReusesAnUnchangedLayout) {
  Fonts f;
  TextLayoutCache cache;
  // The result tells whether the text was laid out anew. An empty cache matches nothing, so the
  // first call does the work, and the same call again returns false.
  EXPECT_TRUE(TextLayout::Layout("Gobble", 32, {300, 50}, TextAlignment::MiddleCenter, true, 1.0f,
                                 f.atlas, f.fonts, cache));
  EXPECT_FALSE(TextLayout::Layout("Gobble", 32, {300, 50}, TextAlignment::MiddleCenter, true, 1.0f,
                                  f.atlas, f.fonts, cache));
  EXPECT_TRUE(TextLayout::Layout("Gobble!", 32, {300, 50}, TextAlignment::MiddleCenter, true, 1.0f,
                                 f.atlas, f.fonts, cache));
}

TEST(FontLibrary, AMissingOrCorruptFontIsOneErrorAndTextsDrawBoxes) {
  Log::StartCapture();
  FontLibrary fonts;
  EXPECT_FALSE(fonts.AddFont("Assets/GameMain/Fonts/Nope.ttf", AssetReader()));
  // The bytes are there but are no font, so this fails in parsing, where the call above fails in
  // reading.
  EXPECT_FALSE(fonts.AddFontFromMemory("Assets/GameMain/Fonts/Broken.ttf", "not a font"));
  const auto lines = Log::StopCapture();
  int errors = 0;
  for (const LogLine& l : lines) errors += l.level == LogLevel::Error ? 1 : 0;
  EXPECT_EQ(errors, 2);
  bool namedMissing = false;
  bool namedBroken = false;
  for (const LogLine& l : lines) {
    namedMissing = namedMissing || l.text.find("Nope.ttf") != std::string::npos;
    namedBroken = namedBroken || l.text.find("Broken.ttf") != std::string::npos;
  }
  EXPECT_TRUE(namedMissing);
  EXPECT_TRUE(namedBroken);
  // A font that fails takes no place in the list, so it does not shift the indexes of fonts added
  // later.
  EXPECT_EQ(fonts.FontCount(), 0u);

  GlyphAtlas atlas(fonts);
  TextLayoutCache cache;
  TextLayout::Layout("OK 好", 24, {400, 50}, TextAlignment::MiddleLeft, true, 1.0f, atlas, fonts,
                     cache);
  // O, K and the Chinese character each become a box; the space does not.
  EXPECT_EQ(cache.boxCount, 3);
  EXPECT_EQ(cache.glyphs.size(), 3u);
}

TEST(FontLibrary, AFallbackFontIsReadOnlyWhenACharacterNeedsIt) {
  int reads = 0;
  const FontLibrary::ReadFn plain = AssetReader();
  // A fallback's reader is called later, from Find, so the counter and the plain reader it refers
  // to are declared before the library and outlive it.
  const FontLibrary::ReadFn counted = [&](const std::string& name, std::string& out,
                                          std::string& error) {
    ++reads;
    return plain(name, out, error);
  };
  FontLibrary fonts;
  // The first font is read at once through the plain reader, so the counter sees only the
  // fallback.
  ASSERT_TRUE(fonts.AddFont(UiSystem::kLatinFont, plain));
  fonts.AddFallbackFont(UiSystem::kChineseFont, counted);
  EXPECT_EQ(fonts.Find(U'G').font, 0);
  EXPECT_EQ(reads, 0);
  // FontCount covers loaded fonts only; the fallback is still pending.
  EXPECT_EQ(fonts.FontCount(), 1u);
  // The Latin font lacks this character, so the search goes on to the fallback and loads it on the
  // way.
  EXPECT_EQ(fonts.Find(U'好').font, 1);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(fonts.FontCount(), 2u);
  EXPECT_EQ(fonts.PendingFontCount(), 0u);
  EXPECT_EQ(fonts.Find(U'吃').font, 1);
  EXPECT_EQ(reads, 1);

  // A fallback that can not be read is one Error, when first needed, and leaves boxes.
  FontLibrary broken;
  ASSERT_TRUE(broken.AddFont(UiSystem::kLatinFont, plain));
  broken.AddFallbackFont("Assets/GameMain/Fonts/Nope.ttf", plain);
  Log::StartCapture();
  EXPECT_EQ(broken.Find(U'好').font, -1);
  // The second miss must not try the unreadable font again; the single log line below shows that
  // it was given up after the first.
  EXPECT_EQ(broken.Find(U'吃').font, -1);
  const auto lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_NE(lines[0].text.find("Nope.ttf"), std::string::npos);
}

TEST(GlyphAtlas, StartsOverLargerWhenFullAndSaysSoThroughItsGeneration) {
  Fonts f;
  ASSERT_TRUE(f.loaded);
  // Starts at 64 x 64, too small for 26 letters at size 40, so the loop below has to overflow it.
  GlyphAtlas small(f.fonts, 64);
  const uint64_t first = small.Generation();
  for (char32_t c = U'A'; c <= U'Z'; ++c) small.Get(c, 40);
  EXPECT_GT(small.Generation(), first);
  // Twice the starting side at least: starting over at the same size would only fill up again.
  EXPECT_GE(small.Side(), 128);
  // Glyphs rendered after the restart are found again without another restart.
  const uint64_t now = small.Generation();
  // Z was rendered last, so no later restart can have dropped it. An unchanged generation tells
  // holders of glyph positions that those still stand.
  small.Get(U'Z', 40);
  EXPECT_EQ(small.Generation(), now);
}

}  // namespace
}  // namespace gobble_test
