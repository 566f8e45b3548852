#pragma once
// A 2D texture: RGBA8 pixels kept on the CPU (so a renderer without a GPU still knows every
// texture) and uploaded by the GL renderer on first use and again after each change, or a
// render target that a camera draws into and materials then sample.
//
// A texture made from encoded bytes (FromEncoded) knows its size at once and decodes its pixels
// on the first call of Pixels(), so a run that never draws it (the null renderer) never pays for
// the decode nor keeps the pixels.
//
// Texture coordinates follow the usual 3D convention: (0, 0) is the bottom-left of the
// picture, (1, 1) its top-right. Textures are shared through std::shared_ptr; the renderer
// frees its GPU copy once the last owner lets go.
#include "platform/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class TextureWrap : uint8_t { Repeat, Clamp };
enum class TextureFilter : uint8_t { Linear, Nearest };

class Texture {
 public:
  // A texture of the given picture; an invalid picture gives the checker placeholder.
  static std::shared_ptr<Texture> FromImage(std::string name, Image image);
  // A texture of an encoded picture (PNG) whose header gave width x height; decoded when its
  // pixels are first asked for. A body that then fails to decode logs an Error and gives the
  // checker's pixels.
  static std::shared_ptr<Texture> FromEncoded(std::string name, std::vector<uint8_t> encoded,
                                              int width, int height);
  // A camera target of width x height pixels (clamped to 1..4096) with a depth buffer.
  static std::shared_ptr<Texture> CreateRenderTarget(std::string name, int width, int height);
  // The placeholder for a texture that could not be loaded: 8x8 magenta and black cells.
  static std::shared_ptr<Texture> Checker(std::string name);
  // 1x1 opaque white, what a material without a texture samples.
  static std::shared_ptr<Texture> White();
  // A soft round spot, white with alpha falling off to the edge: the default particle.
  static std::shared_ptr<Texture> SoftDot();

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsRenderTarget() const { return renderTarget_; }
  // True for the checker that stands in for a texture that failed to load.
  bool IsPlaceholder() const { return placeholder_; }
  // The pixels (empty for a render target); decodes an encoded texture on first use.
  const Image& Pixels() const {
    if (!encoded_.empty()) DecodeNow();
    return image_;
  }
  // Whether the pixels are in memory (false while an encoded texture waits for its first use).
  bool IsDecoded() const { return encoded_.empty(); }
  // Replaces the pixels (ignored for render targets and for invalid pictures).
  bool SetPixels(Image image);
  // Moves the pixels out, for a writer that gives them back through SetPixels: meanwhile the
  // texture holds none, and its version (what the GPU has) is unchanged.
  Image TakePixels();

  TextureWrap Wrap() const { return wrap_; }
  void SetWrap(TextureWrap wrap);
  TextureFilter Filter() const { return filter_; }
  void SetFilter(TextureFilter filter);

  // Identity and change counter, for the renderer's GPU cache.
  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }

  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

 private:
  Texture();
  void DecodeNow() const;

  std::string name_;
  int width_ = 0;
  int height_ = 0;
  // Lazily decoded: the pixels appear on first use, the encoded bytes then go.
  mutable Image image_;
  mutable std::vector<uint8_t> encoded_;
  bool renderTarget_ = false;
  bool placeholder_ = false;
  TextureWrap wrap_ = TextureWrap::Repeat;
  TextureFilter filter_ = TextureFilter::Linear;
  uint64_t id_;
  uint64_t version_ = 1;
};

}  // namespace platform
