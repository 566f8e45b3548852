/*
 * Finds characters in an ordered list of fonts and renders them to grey coverage bitmaps through
 * FreeType. Find gives the first font that has a character, and its result is what Rasterize
 * takes. Fallback fonts are only queued, and are read the first time a character is missing from
 * the loaded ones. Lookups and metrics are cached until another font loads. A face holds one
 * current size, so Rasterize and Metrics both set it before reading from the face.
 */
#include "platform/uikit/FontLibrary.h"

#include "platform/engine/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>

namespace platform {

struct FontLibrary::Face {
  std::string name;
  std::string bytes;  // FreeType reads the face from here for as long as it lives
  FT_Face face = nullptr;
  int pixelSize = 0;
  // The body runs before the members are destroyed, so the face is closed while its bytes still
  // exist.
  ~Face() {
    if (face != nullptr) FT_Done_Face(face);
  }
};

FontLibrary::FontLibrary() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    Log::Error("UI fonts: FreeType could not start; texts draw as boxes");
    return;
  }
  library_ = library;
}

FontLibrary::~FontLibrary() {
  // Faces go first: closing the library also frees the faces still open in it, and ~Face would
  // then close them a second time.
  faces_.clear();
  if (library_ != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

const std::string& FontLibrary::FontName(size_t index) const {
  // Gives an index out of range something that outlives the call, since the result is a reference.
  static const std::string kNone;
  return index < faces_.size() ? faces_[index]->name : kNone;
}

bool FontLibrary::AddFont(const std::string& assetName, const ReadFn& read) {
  std::string bytes;
  std::string error;
  if (!read || !read(assetName, bytes, error)) {
    Log::Error("Can not load font '{}': {}", assetName,
               error.empty() ? "the file can not be read" : error);
    return false;
  }
  return AddFontFromMemory(assetName, std::move(bytes));
}

bool FontLibrary::AddFontFromMemory(const std::string& assetName, std::string bytes) {
  if (library_ == nullptr) {
    Log::Error("Can not load font '{}': FreeType is not running", assetName);
    return false;
  }
  auto face = std::make_unique<Face>();
  face->name = assetName;
  face->bytes = std::move(bytes);
  // The bytes are moved into the Face before this call because FreeType keeps the pointer. The
  // Face stays at its heap address when its unique_ptr is moved into the list.
  const FT_Error e = FT_New_Memory_Face(static_cast<FT_Library>(library_),
                                        reinterpret_cast<const FT_Byte*>(face->bytes.data()),
                                        static_cast<FT_Long>(face->bytes.size()), 0, &face->face);
  if (e != 0 || face->face == nullptr) {
    face->face = nullptr;
    Log::Error("Can not load font '{}': not a font FreeType can read (error {})", assetName, e);
    return false;
  }
  if (!FT_IS_SCALABLE(face->face)) {
    Log::Error("Can not load font '{}': it has no outlines to scale", assetName);
    return false;
  }
  faces_.push_back(std::move(face));
  lookup_.clear();  // a character missing so far may be in the new font
  // Metrics come from the first font, so estimates cached while the list was empty must go.
  metrics_.clear();
  return true;
}

void FontLibrary::AddFallbackFont(const std::string& assetName, ReadFn read) {
  pending_.push_back({assetName, std::move(read)});
}

// True means the queue had entries, not that any of them loaded. The queue is emptied before
// reading, so a broken fallback is tried once and the repeated search in Find comes to an end.
bool FontLibrary::LoadPending() {
  if (pending_.empty()) return false;
  std::vector<Pending> pending = std::move(pending_);
  pending_.clear();
  for (const Pending& p : pending) AddFont(p.name, p.read);
  return true;
}

FontLibrary::GlyphRef FontLibrary::Find(char32_t codepoint) {
  if (auto it = lookup_.find(codepoint); it != lookup_.end()) return it->second;
  GlyphRef ref;
  for (size_t i = 0; i < faces_.size(); ++i) {
    // FreeType returns glyph 0 when the font has no such character.
    const FT_UInt glyph = FT_Get_Char_Index(faces_[i]->face, codepoint);
    if (glyph != 0) {
      ref.font = static_cast<int>(i);
      ref.glyph = glyph;
      break;
    }
  }
  // Missing from the fonts read so far: read the fallbacks and look again.
  if (ref.font < 0 && LoadPending()) return Find(codepoint);
  // Misses are stored too, so an absent character does not search every font again.
  lookup_.emplace(codepoint, ref);
  return ref;
}

bool FontLibrary::SetSize(Face& face, int pixelSize) {
  if (face.pixelSize == pixelSize) return true;
  // A width of 0 tells FreeType to use the same value as the height.
  if (FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  face.pixelSize = pixelSize;
  return true;
}

bool FontLibrary::Rasterize(const GlyphRef& ref, int pixelSize, GlyphBitmap& out) {
  if (ref.font < 0 || static_cast<size_t>(ref.font) >= faces_.size() || pixelSize <= 0)
    return false;
  Face& f = *faces_[static_cast<size_t>(ref.font)];
  if (!SetSize(f, pixelSize)) return false;
  if (FT_Load_Glyph(f.face, ref.glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
  const FT_GlyphSlot slot = f.face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  // Advances are in 64ths of a pixel: 832 becomes 13.
  out.advance = static_cast<float>(slot->advance.x) / 64.0f;
  out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
    out.width = out.height = 0;  // only grey bitmaps come from scalable outlines
    out.coverage.clear();
    return true;
  }
  for (int y = 0; y < out.height; ++y) {
    // Rows in FreeType's buffer lie pitch bytes apart, which can be more than the width, while the
    // copy is packed. With width 5 and pitch 8, row 2 is read from byte 16 and written at byte 10.
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    std::memcpy(out.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width), row,
                static_cast<size_t>(out.width));
  }
  return true;
}

FontMetrics FontLibrary::Metrics(int pixelSize) {
  if (auto it = metrics_.find(pixelSize); it != metrics_.end()) return it->second;
  FontMetrics m;
  const float px = static_cast<float>(pixelSize);
  if (!faces_.empty() && SetSize(*faces_[0], pixelSize)) {
    const FT_Size_Metrics& s = faces_[0]->face->size->metrics;
    m.ascender = static_cast<float>(s.ascender) / 64.0f;
    // FreeType gives the descender as negative below the baseline; here it becomes a positive
    // depth, so -320 gives 5.
    m.descender = std::abs(static_cast<float>(s.descender)) / 64.0f;
    m.lineHeight = static_cast<float>(s.height) / 64.0f;
  } else {
    // Without a usable font the metrics are estimated from the size: 20 pixels give 16 up, 4 down
    // and a line height of 24.
    m.ascender = px * 0.8f;
    m.descender = px * 0.2f;
    m.lineHeight = px * 1.2f;
  }
  metrics_.emplace(pixelSize, m);
  return m;
}

}  // namespace platform
