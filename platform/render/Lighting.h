#pragma once
// The light of a scene: one directional light, the ambient colour and the fog.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

struct DirectionalLight {
  bool enabled = true;
  // The way the light travels, in world space (need not be normalised; zero means straight
  // down). The default comes from above, a little from the front left.
  glm::vec3 direction{0.3f, -1.0f, 0.5f};
  glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
};

enum class FogMode : uint8_t { Linear, Exponential, ExponentialSquared };

struct Fog {
  bool enabled = false;
  FogMode mode = FogMode::ExponentialSquared;
  glm::vec4 color{0.5f, 0.5f, 0.5f, 1.0f};
  float density = 0.01f;  // exponential modes
  float start = 0.0f;     // linear mode: distances from the camera
  float end = 300.0f;
};

struct Lighting {
  DirectionalLight sun;
  glm::vec4 ambientColor{0.35f, 0.37f, 0.42f, 1.0f};
  Fog fog;
};

}  // namespace platform
