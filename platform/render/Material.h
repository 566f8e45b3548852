#pragma once
// How a surface is drawn: a shader kind, the main colour ("_Color"), the main texture
// ("_MainTex") with its offset and scale, named colour and float properties (such as the sky's
// "_Color1" and "_Color2"), and blending.
//
// Materials are plain values: copying one gives an independent material with the same
// properties (the per-scene copy of the sky is made that way), and renderers share one through
// std::shared_ptr when they should change together. The renderer reads a material afresh on
// every draw, so a change shows in the next frame. Getters of absent properties give the
// fallback; "_Color" is always present (white unless set).
#include "platform/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class ShaderKind : uint8_t {
  Lit,       // the directional light, ambient light and fog
  Unlit,     // colour and texture only (fog still applies)
  Sky,       // vertical gradient from "_Color1" (bottom) to "_Color2" (top), full screen
  Particle,  // camera-facing quads of a particle system
};

enum class BlendMode : uint8_t { Opaque, AlphaBlend, Additive };

class Material {
 public:
  static constexpr std::string_view kColor = "_Color";
  // Draw order bands: lower first; from kTransparentQueue on, far draws go before near ones.
  static constexpr int kOpaqueQueue = 2000;
  static constexpr int kTransparentQueue = 3000;
  // The sky is drawn after the draws below this queue and before the rest.
  static constexpr int kSkyQueue = 2500;

  explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = {});

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  ShaderKind Shader() const { return shader_; }
  void SetShader(ShaderKind shader) { shader_ = shader; }

  glm::vec4 Color() const { return GetColor(kColor, glm::vec4(1.0f)); }
  void SetColor(const glm::vec4& color) { SetColor(kColor, color); }

  const std::shared_ptr<Texture>& MainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }
  const glm::vec2& MainTextureOffset() const { return mainTextureOffset_; }
  void SetMainTextureOffset(const glm::vec2& offset) { mainTextureOffset_ = offset; }
  const glm::vec2& MainTextureScale() const { return mainTextureScale_; }
  void SetMainTextureScale(const glm::vec2& scale) { mainTextureScale_ = scale; }

  bool HasColor(std::string_view name) const;
  glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
  void SetColor(std::string_view name, const glm::vec4& color);
  bool HasFloat(std::string_view name) const;
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  void SetFloat(std::string_view name, float value);
  const std::vector<std::pair<std::string, glm::vec4>>& Colors() const { return colors_; }
  const std::vector<std::pair<std::string, float>>& Floats() const { return floats_; }

  BlendMode Blend() const { return blend_; }
  // Also moves the material to the opaque or transparent queue.
  void SetBlend(BlendMode blend);
  int RenderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  bool CullBackFaces() const { return cullBack_; }
  void SetCullBackFaces(bool cull) { cullBack_ = cull; }

  // Takes every property of `other` (colours, floats, texture and its offset and scale,
  // blending, queue, culling), keeping this material's name and shader.
  void CopyPropertiesFrom(const Material& other);

 private:
  std::string name_;
  ShaderKind shader_;
  std::vector<std::pair<std::string, glm::vec4>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
  std::shared_ptr<Texture> mainTexture_;
  glm::vec2 mainTextureOffset_{0.0f};
  glm::vec2 mainTextureScale_{1.0f};
  BlendMode blend_ = BlendMode::Opaque;
  int renderQueue_ = kOpaqueQueue;
  bool cullBack_ = true;
};

}  // namespace platform
