#pragma once
// The scene's directional light: colour and intensity from its fields, direction from its
// object's forward axis (+Z), so turning the object turns the light.
//
// Scene file fields: {"type": "Light", "color": [r, g, b], "intensity": 1}
//
// The WorldRenderer lights the world with the first live light it finds in the scene that
// gives the lighting (see WorldRenderer.h); without one, the default sun of Lighting.h shines.
#include "platform/engine/scene/Component.h"
#include "platform/render/Lighting.h"

namespace platform {

class LightComponent : public Component {
 public:
  static constexpr std::string_view kTypeName = "Light";
  std::string_view TypeName() const override { return kTypeName; }

  const glm::vec4& Color() const { return color_; }
  void SetColor(const glm::vec4& color) { color_ = color; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }

  // The light as drawn now.
  DirectionalLight Light() const;

 private:
  glm::vec4 color_{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity_ = 1.0f;
};

}  // namespace platform
