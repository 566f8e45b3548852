#pragma once
// The UI's fonts, as one fallback chain: each character is drawn from the first font that has
// it (Latin from the first font, Chinese from the next, ...). Fonts are FreeType faces read
// from TrueType bytes.
//
// Promises: a font that is missing or cannot be parsed logs one Error naming the asset and is
// left out of the chain; a character no font has reports font -1, which the glyph atlas draws
// as a box. Nothing throws. Single-threaded, like the rest of the UI.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;                   // pixels from the pen to the bitmap's left edge
  int top = 0;                    // pixels from the baseline up to the bitmap's top edge
  float advance = 0.0f;           // pixels the pen moves on
  std::vector<uint8_t> coverage;  // width * height, rows top-down
};

struct FontMetrics {
  float ascender = 0.0f;   // pixels above the baseline
  float descender = 0.0f;  // pixels below it (positive)
  float lineHeight = 0.0f;
};

class FontLibrary {
 public:
  // Reads an asset's bytes; false with a reason in `error`.
  using ReadFn =
      std::function<bool(const std::string& assetName, std::string& out, std::string& error)>;

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Appends a font to the chain; false (with an Error naming the asset) when it cannot be read
  // or parsed.
  bool AddFont(const std::string& assetName, const ReadFn& read);
  bool AddFontFromMemory(const std::string& assetName, std::string bytes);
  // Puts a font at the end of the chain that is read only when a character is first missing
  // from every font before it (a Chinese fallback costs nothing in a run that draws only Latin
  // text). A font that then fails to load logs the same Error as AddFont.
  void AddFallbackFont(const std::string& assetName, ReadFn read);
  // Loaded fonts only: a fallback counts once it has been read.
  size_t FontCount() const { return faces_.size(); }
  size_t PendingFontCount() const { return pending_.size(); }
  const std::string& FontName(size_t index) const;

  // The font of the chain that has this character (-1: none) and its glyph index there.
  struct GlyphRef {
    int font = -1;
    uint32_t glyph = 0;
  };
  GlyphRef Find(char32_t codepoint);

  // Renders a glyph at a pixel size (8-bit coverage); false when it cannot.
  bool Rasterize(const GlyphRef& ref, int pixelSize, GlyphBitmap& out);
  // Line metrics of the chain's first font at a pixel size (made-up ones without fonts).
  FontMetrics Metrics(int pixelSize);

 private:
  struct Face;
  bool SetSize(Face& face, int pixelSize);

  void* library_ = nullptr;  // FT_Library
  struct Pending {
    std::string name;
    ReadFn read;
  };
  bool LoadPending();

  std::vector<std::unique_ptr<Face>> faces_;
  std::vector<Pending> pending_;
  std::unordered_map<char32_t, GlyphRef> lookup_;
  std::unordered_map<int, FontMetrics> metrics_;
};

}  // namespace platform
