/*
 * Builds textures from pixels, from encoded bytes or as render targets, and generates the checker,
 * white and soft-dot pictures in code. An encoded texture holds its bytes in encoded_ until its
 * pixels are needed; DecodeNow then trades them for image_, so a non-empty encoded_ is what marks
 * a pending decode. Changes made through the setters raise version_, while decoding does not,
 * since the picture it stands for is the same.
 */
#include "platform/render/Texture.h"

#include "platform/engine/Log.h"
#include "platform/render/PngCodec.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {
namespace {

uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1);
}

}  // namespace

Texture::Texture() : id_(NextTextureId()) {}

std::shared_ptr<Texture> Texture::FromImage(std::string name, Image image) {
  if (!image.IsValid()) return Checker(std::move(name));
  // The constructor is private, which std::make_shared cannot reach, hence the plain new.
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = std::move(name);
  t->width_ = image.width;
  t->height_ = image.height;
  t->image_ = std::move(image);
  return t;
}

std::shared_ptr<Texture> Texture::FromEncoded(std::string name, std::vector<uint8_t> encoded,
                                              int width, int height) {
  if (encoded.empty() || width <= 0 || height <= 0) return Checker(std::move(name));
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = std::move(name);
  t->width_ = width;
  t->height_ = height;
  t->encoded_ = std::move(encoded);
  return t;
}

void Texture::DecodeNow() const {
  // The bytes leave encoded_ before the attempt, so a failure is logged once and not retried on
  // each later call. The clear is needed because a moved-from vector is not guaranteed to be
  // empty.
  std::vector<uint8_t> bytes = std::move(encoded_);
  encoded_.clear();
  Image image;
  std::string error;
  if (PngCodec::Decode(bytes, image, error) && image.width == width_ && image.height == height_) {
    image_ = std::move(image);
    return;
  }
  // No message at this point is taken to mean that decoding worked but gave another size than
  // width_ x height_.
  if (error.empty()) error = "its size changed since its header was read";
  Log::Error("Texture '{}': its picture can not be decoded ({}); drawn as the checker.", name_,
             error);
  // The checker's cells over the size the header promised, so uvs stay where they were.
  const std::shared_ptr<Texture> checker = Checker(name_);
  const Image& cells = checker->image_;
  image_.width = width_;
  image_.height = height_;
  image_.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // The modulo tiles the 64 x 64 checker: pixel (70, 65) copies (6, 1). Eight cells a side is
      // an even number, so the pattern continues across each seam.
      const uint8_t* from = cells.Pixel(x % cells.width, y % cells.height);
      std::copy(from, from + 4, image_.Pixel(x, y));
    }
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
      // Sampled at the pixel's centre and mapped to -1..1: column 0 gives -0.96875 and column 31
      // gives 0.96875, which keeps the dot symmetric.
      const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Solid core, smooth rim: reads as a round crumb rather than a blurry smear.
      const float a = std::clamp((1.0f - r) / 0.35f, 0.0f, 1.0f);
      uint8_t* p = image.Pixel(x, y);
      p[0] = p[1] = p[2] = 255;
      // Alpha is full up to radius 0.65, half at 0.825 and zero from 1 outward, so the corners are
      // fully transparent.
      p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  }
  auto t = FromImage("SoftDot", std::move(image));
  t->wrap_ = TextureWrap::Clamp;
  return t;
}

// The new picture may have another size. Dropping encoded_ matters: left in place, the next
// Pixels() call would decode the old picture over the new one. A refused call changes nothing, the
// version included.
bool Texture::SetPixels(Image image) {
  if (renderTarget_ || !image.IsValid()) return false;
  width_ = image.width;
  height_ = image.height;
  image_ = std::move(image);
  encoded_.clear();
  placeholder_ = false;
  ++version_;
  return true;
}

Image Texture::TakePixels() {
  // Decoding first lets the caller receive the real picture, and leaves no bytes that could later
  // refill the emptied texture.
  if (!encoded_.empty()) DecodeNow();
  Image out = std::move(image_);
  // Moving from an image need not reset its plain size fields, so a fresh one is assigned. Width()
  // and Height() still report the old size.
  image_ = Image{};
  return out;
}

void Texture::SetWrap(TextureWrap wrap) {
  // Setting the same value again must not raise the version, or the renderer would see a change
  // where there is none.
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
