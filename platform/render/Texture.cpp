/*
 * Builds textures from pictures, generated patterns or as render targets, and tracks changes to
 * them. The id stays fixed for a texture's life while the version rises with each accepted change,
 * so a cache can compare the pair to spot stale data. The factories set fields directly, without
 * raising the version, because nobody else holds the texture yet.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {
namespace {

uint64_t NextTextureId() {
  // Atomic, so textures created on different threads still get distinct ids; counting starts at 1.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1);
}

}  // namespace

Texture::Texture() : id_(NextTextureId()) {}

std::shared_ptr<Texture> Texture::FromImage(std::string name, Image image) {
  if (!image.IsValid()) return Checker(std::move(name));
  // The constructor is private, which rules out make_shared.
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = std::move(name);
  t->width_ = image.width;
  t->height_ = image.height;
  t->image_ = std::move(image);
  return t;
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(std::string name, int width, int height) {
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = std::move(name);
  t->width_ = std::clamp(width, 1, 4096);
  t->height_ = std::clamp(height, 1, 4096);
  t->renderTarget_ = true;
  t->wrap_ = TextureWrap::Clamp;
  return t;
}

std::shared_ptr<Texture> Texture::Checker(std::string name) {
  constexpr int kSide = 64;
  constexpr int kCell = 8;
  Image image;
  image.width = kSide;
  image.height = kSide;
  image.rgba.resize(kSide * kSide * 4);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Integer division gives the cell: pixel (9, 3) is in cell (1, 0), an odd sum, so black; (9,
      // 9) is in (1, 1), so magenta.
      const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
      uint8_t* p = image.Pixel(x, y);
      p[0] = magenta ? 255 : 0;
      p[1] = 0;
      p[2] = magenta ? 255 : 0;
      p[3] = 255;
    }
  }
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = std::move(name);
  t->width_ = kSide;
  t->height_ = kSide;
  t->image_ = std::move(image);
  t->placeholder_ = true;
  t->filter_ = TextureFilter::Nearest;
  return t;
}

std::shared_ptr<Texture> Texture::White() {
  Image image;
  image.width = 1;
  image.height = 1;
  image.rgba = {255, 255, 255, 255};
  return FromImage("White", std::move(image));
}

std::shared_ptr<Texture> Texture::SoftDot() {
  constexpr int kSide = 32;
  Image image;
  image.width = kSide;
  image.height = kSide;
  image.rgba.resize(kSide * kSide * 4);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // The half-pixel offset samples pixel centres and keeps the dot symmetric: x = 0 gives
      // -0.96875 and x = 31 gives +0.96875.
      const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Solid core, smooth rim: reads as a round crumb rather than a blurry smear.
      const float a = std::clamp((1.0f - r) / 0.35f, 0.0f, 1.0f);
      uint8_t* p = image.Pixel(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  }
  auto t = FromImage("SoftDot", std::move(image));
  // Repeating would let linear filtering blend in the opposite edge.
  t->wrap_ = TextureWrap::Clamp;
  return t;
}

bool Texture::SetPixels(Image image) {
  // A rejected call leaves pixels, size and version as they were.
  if (renderTarget_ || !image.IsValid()) return false;
  width_ = image.width;
  height_ = image.height;
  image_ = std::move(image);
  placeholder_ = false;
  ++version_;
  return true;
}

void Texture::SetWrap(TextureWrap wrap) {
  // Setting the same value again must not raise the version, or the texture would count as
  // changed.
  if (wrap_ == wrap) return;
  wrap_ = wrap;
  ++version_;
}

void Texture::SetFilter(TextureFilter filter) {
  if (filter_ == filter) return;
  filter_ = filter;
  ++version_;
}

}  // namespace platform
