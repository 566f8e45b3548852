/*
 * Stores a material's named colours and floats as lists of name and value pairs, searched from the
 * front by Find. Setters overwrite an existing entry or append a new one, so a name appears once
 * and entries keep the order in which they were first set. Blend mode and draw queue are linked
 * through SetBlend alone.
 */
#include "platform/render/Material.h"

#include <algorithm>

namespace platform {
namespace {

template <class V>
auto Find(std::vector<std::pair<std::string, V>>& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}
template <class V>
auto Find(const std::vector<std::pair<std::string, V>>& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}

}  // namespace

// Particle materials go through SetBlend so that they start in the transparent queue as well.
Material::Material(ShaderKind shader, std::string name) : name_(std::move(name)), shader_(shader) {
  colors_.emplace_back(std::string(kColor), glm::vec4(1.0f));
  if (shader == ShaderKind::Particle) SetBlend(BlendMode::AlphaBlend);
}

bool Material::HasColor(std::string_view name) const {
  return Find(colors_, name) != colors_.end();
}

glm::vec4 Material::GetColor(std::string_view name, const glm::vec4& fallback) const {
  auto it = Find(colors_, name);
  return it != colors_.end() ? it->second : fallback;
}

void Material::SetColor(std::string_view name, const glm::vec4& color) {
  auto it = Find(colors_, name);
  if (it != colors_.end()) {
    it->second = color;
  } else {
    // Appending may reallocate the list, so references into Colors() do not survive adding a new
    // name.
    colors_.emplace_back(std::string(name), color);
  }
}

bool Material::HasFloat(std::string_view name) const {
  return Find(floats_, name) != floats_.end();
}

float Material::GetFloat(std::string_view name, float fallback) const {
  auto it = Find(floats_, name);
  return it != floats_.end() ? it->second : fallback;
}

void Material::SetFloat(std::string_view name, float value) {
  auto it = Find(floats_, name);
  if (it != floats_.end()) {
    it->second = value;
  } else {
    floats_.emplace_back(std::string(name), value);
  }
}

// This replaces a queue set by hand, so a custom SetRenderQueue has to come after it.
void Material::SetBlend(BlendMode blend) {
  blend_ = blend;
  renderQueue_ = blend == BlendMode::Opaque ? kOpaqueQueue : kTransparentQueue;
}

void Material::CopyPropertiesFrom(const Material& other) {
  if (&other == this) return;
  colors_ = other.colors_;
  floats_ = other.floats_;
  mainTexture_ = other.mainTexture_;
  mainTextureOffset_ = other.mainTextureOffset_;
  mainTextureScale_ = other.mainTextureScale_;
  blend_ = other.blend_;
  // Copied directly, not through SetBlend, so a custom queue of the other material is kept.
  renderQueue_ = other.renderQueue_;
  cullBack_ = other.cullBack_;
}

}  // namespace platform
