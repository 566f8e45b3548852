#include "platform/render/SkyMaterial.h"

namespace platform {

std::shared_ptr<Material> SkyMaterial::Create(const glm::vec4& bottom, const glm::vec4& top,
                                              std::string name) {
  auto sky = std::make_shared<Material>(ShaderKind::Sky, std::move(name));
  sky->SetColor(kBottomColor, bottom);
  sky->SetColor(kTopColor, top);
  sky->SetCullBackFaces(false);
  return sky;
}

std::shared_ptr<Material> SkyMaterial::CopyOf(const Material& source) {
  auto copy = std::make_shared<Material>(source.Shader(), source.Name());
  copy->CopyPropertiesFrom(source);
  return copy;
}

// A sky without its colours reads as white at the bottom and black at the top, which makes a
// forgotten property obvious rather than silently blue.
glm::vec4 SkyMaterial::Bottom(const Material& sky) {
  return sky.GetColor(kBottomColor, glm::vec4(1.0f));
}

glm::vec4 SkyMaterial::Top(const Material& sky) {
  return sky.GetColor(kTopColor, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace platform
