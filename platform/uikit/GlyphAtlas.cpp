#include "platform/uikit/GlyphAtlas.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {
namespace {

constexpr int kPadding = 1;
constexpr int kMaxSide = 4096;
constexpr int kMaxPixelSize = 512;

constexpr int kMaxOutline = 32;

// Packs the three values into separate bit ranges: a code point needs 21 bits and sits below bit
// 24, a pixel size up to 512 needs 10 bits from bit 24, and the outline starts at bit 40. Raising
// the limits must keep the ranges apart.
uint64_t Key(char32_t codepoint, int pixelSize, int outline) {
  return (static_cast<uint64_t>(outline) << 40) | (static_cast<uint64_t>(pixelSize) << 24) |
         static_cast<uint64_t>(codepoint);
}

}  // namespace

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, int side) : fonts_(fonts), side_(side) {
  Reset(std::clamp(side, 64, kMaxSide));
}

void GlyphAtlas::Reset(int side) {
  side_ = side;
  pixels_.width = pixels_.height = side;
  pixels_.rgba.assign(static_cast<size_t>(side) * static_cast<size_t>(side) * 4u, 0);
  // Every texel white, so linear filtering at glyph edges never pulls in a dark colour.
  for (size_t i = 0; i < pixels_.rgba.size(); i += 4)
    pixels_.rgba[i] = pixels_.rgba[i + 1] = pixels_.rgba[i + 2] = 255;
  // Texel (0, 0)..(1, 1) of the top-left corner is solid: the white spot.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) pixels_.Pixel(x, y)[3] = 255;
  shelfX_ = 2 + kPadding;
  shelfY_ = 0;
  shelfHeight_ = 2;
  glyphs_.clear();
  // The old pixels are stale from here on; the commit hands the texture the new ones.
  if (texture_) (void)texture_->TakePixels();
  if (!texture_) {
    texture_ = Texture::FromImage("UI glyphs", pixels_);
    texture_->SetWrap(TextureWrap::Clamp);
  }
  dirty_ = true;
  ++generation_;
}

// The point where the four solid texels meet, so linear filtering blends only white ones. At side
// 512 it is (1/512, 511/512), v running bottom-up.
glm::vec2 GlyphAtlas::WhiteUv() const {
  const float s = static_cast<float>(side_);
  return {1.0f / s, 1.0f - 1.0f / s};
}

// Fills the open shelf from left to right and opens a new one below when the row is full. With
// side 512, a glyph 10 wide placed at x = 3 moves the next one to x = 14. False means the atlas
// has no room left at the current shelf.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
  if (width + kPadding > side_ || height + kPadding > side_) return false;
  if (shelfX_ + width + kPadding > side_) {
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + kPadding > side_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + kPadding;
  // The open shelf can still grow, as nothing lies below it yet.
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

// Draws a hollow rectangle standing on the baseline. At 28 pixels it is 14 wide with a border of 2
// and 2 free on each side, so the advance is 18.
void GlyphAtlas::MakeBox(int pixelSize, GlyphBitmap& out) const {
  const FontMetrics m = fonts_.Metrics(pixelSize);
  const int border = std::max(1, pixelSize / 14);
  out.width = std::max(3, pixelSize * 5 / 10);
  out.height = std::max(3, static_cast<int>(m.ascender * 0.8f));
  out.left = std::max(1, pixelSize / 12);
  out.top = out.height;
  out.advance = static_cast<float>(out.width + out.left * 2);
  out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      if (x < border || y < border || x >= out.width - border || y >= out.height - border)
        out.coverage[static_cast<size_t>(y) * static_cast<size_t>(out.width) +
                     static_cast<size_t>(x)] = 255;
}

void GlyphAtlas::Dilate(GlyphBitmap& b, int r) {
  const int w = b.width + 2 * r;
  const int h = b.height + 2 * r;
  std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  // Each source pixel spreads its coverage over a disc of radius r, fading over the last pixel.
  std::vector<std::pair<glm::ivec2, float>> disc;
  const float reach = static_cast<float>(r) + 0.5f;
  for (int dy = -r - 1; dy <= r + 1; ++dy)
    for (int dx = -r - 1; dx <= r + 1; ++dx) {
      const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
      // For r = 2 the weight is 1 up to distance 2, about 0.76 at (2, 1) and 0 from distance 3 on.
      const float weight = std::clamp(reach - d + 0.5f, 0.0f, 1.0f);
      if (weight > 0.0f) disc.emplace_back(glm::ivec2(dx, dy), weight);
    }
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const uint8_t c = b.coverage[static_cast<size_t>(y) * static_cast<size_t>(b.width) +
                                   static_cast<size_t>(x)];
      if (c == 0) continue;
      for (const auto& [o, weight] : disc) {
        const int tx = x + r + o.x;
        const int ty = y + r + o.y;
        if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
        uint8_t& t =
            out[static_cast<size_t>(ty) * static_cast<size_t>(w) + static_cast<size_t>(tx)];
        // The maximum, not the sum, so overlapping discs neither overflow the byte nor darken the
        // fade.
        t = std::max(t, static_cast<uint8_t>(static_cast<float>(c) * weight));
      }
    }
  b.coverage = std::move(out);
  b.width = w;
  b.height = h;
  // The origin moves out by r, so the grown glyph stays centred on the plain one; the advance is
  // left alone, so both lay out alike.
  b.left -= r;
  b.top += r;
}

const GlyphInfo& GlyphAtlas::Get(char32_t codepoint, int pixelSize, int outline) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  outline = std::clamp(outline, 0, kMaxOutline);
  const uint64_t key = Key(codepoint, pixelSize, outline);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  GlyphBitmap bitmap;
  GlyphInfo info;
  const FontLibrary::GlyphRef ref = fonts_.Find(codepoint);
  const bool blank = codepoint == U' ' || codepoint == U'\t' || codepoint == 0x3000;
  if (blank && ref.font < 0) {
    // Spaces need no font: without one they still space, they do not show as boxes.
    bitmap.advance = static_cast<float>(pixelSize) * (codepoint == 0x3000 ? 1.0f : 0.3f);
  } else if (ref.font < 0 || !fonts_.Rasterize(ref, pixelSize, bitmap)) {
    MakeBox(pixelSize, bitmap);
    info.box = true;
  }
  info.advance = bitmap.advance;
  if (outline > 0 && bitmap.width > 0 && bitmap.height > 0) Dilate(bitmap, outline);
  if (bitmap.width > 0 && bitmap.height > 0) {
    int x = 0;
    int y = 0;
    if (!Place(bitmap.width, bitmap.height, x, y)) {
      const int side = std::min(side_ * 2, kMaxSide);
      Log::Info("UI glyph atlas full at {} px a side with {} glyphs; starting over at {}", side_,
                glyphs_.size(), side);
      Reset(side);
      if (!Place(bitmap.width, bitmap.height, x, y)) {
        return glyphs_.emplace(key, info).first->second;  // larger than the whole atlas
      }
    }
    // Between commits the pixels live in the texture only; take them back to write (a copy
    // would hold the atlas twice until the commit).
    if (!pixels_.IsValid()) pixels_ = texture_->TakePixels();
    for (int row = 0; row < bitmap.height; ++row) {
      for (int col = 0; col < bitmap.width; ++col) {
        pixels_.Pixel(x + col, y + row)[3] =
            bitmap.coverage[static_cast<size_t>(row) * static_cast<size_t>(bitmap.width) +
                            static_cast<size_t>(col)];
      }
    }
    dirty_ = true;
    const float s = static_cast<float>(side_);
    // Image rows run top-down, texture v bottom-up.
    info.uvMin = {static_cast<float>(x) / s, 1.0f - static_cast<float>(y + bitmap.height) / s};
    info.uvMax = {static_cast<float>(x + bitmap.width) / s, 1.0f - static_cast<float>(y) / s};
    info.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    info.offset = {static_cast<float>(bitmap.left), static_cast<float>(bitmap.top - bitmap.height)};
  }
  return glyphs_.emplace(key, info).first->second;
}

void GlyphAtlas::Commit() {
  // Also guards the texture: after a commit pixels_ is empty and must not be uploaded.
  if (!dirty_) return;
  // Handing the pixels over keeps one copy in memory while no glyph is being added.
  texture_->SetPixels(std::move(pixels_));
  pixels_ = Image{};
  dirty_ = false;
}

}  // namespace platform
