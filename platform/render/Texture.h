#pragma once
// A 2D texture: RGBA8 pixels kept on the CPU (so a renderer without a GPU still knows every
// texture) and uploaded by the GL renderer on first use and again after each change, or a
// render target that a camera draws into and materials then sample.
//
// Texture coordinates follow the usual 3D convention: (0, 0) is the bottom-left of the
// picture, (1, 1) its top-right. Textures are shared through std::shared_ptr; the renderer
// frees its GPU copy once the last owner lets go.
#include "platform/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum class TextureWrap : uint8_t { Repeat, Clamp };
enum class TextureFilter : uint8_t { Linear, Nearest };

class Texture {
 public:
  // A texture of the given picture; an invalid picture gives the checker placeholder.
  static std::shared_ptr<Texture> FromImage(std::string name, Image image);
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
  // The pixels (empty for a render target).
  const Image& Pixels() const { return image_; }
  // Replaces the pixels (ignored for render targets and for invalid pictures).
  bool SetPixels(Image image);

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

  std::string name_;
  int width_ = 0;
  int height_ = 0;
  Image image_;
  bool renderTarget_ = false;
  bool placeholder_ = false;
  TextureWrap wrap_ = TextureWrap::Repeat;
  TextureFilter filter_ = TextureFilter::Linear;
  uint64_t id_;
  uint64_t version_ = 1;
};

}  // namespace platform
