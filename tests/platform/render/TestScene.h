#pragma once
// A small scene for checking the renderer by eye and by numbers: a lit body with a thin and a
// fat blend shape, the sky gradient, and a burst of crumbs in front of the body. Used by the
// offscreen picture tests and by the frame-time benchmark.
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderScene.h"

#include <memory>

namespace gobble_test {

struct TestScene {
  // The sky colours of a fresh game: dark blue above, pale blue below.
  static constexpr glm::vec4 kSkyTop{0.0f, 0.08f, 0.37f, 1.0f};
  static constexpr glm::vec4 kSkyBottom{0.69f, 0.91f, 1.0f, 1.0f};
  static constexpr glm::vec4 kBodyColor{1.0f, 0.62f, 0.36f, 1.0f};

  std::shared_ptr<platform::Mesh> body;
  std::vector<std::shared_ptr<platform::Material>> bodyMaterials;
  std::shared_ptr<platform::Material> sky;
  std::unique_ptr<platform::ParticleSystem> crumbs;
  glm::mat4 crumbsWorld{1.0f};
  platform::Camera camera;
  platform::Lighting lighting;
  // Weight of the fat shape (0..100); the thin shape stays at 0.
  float fatWeight = 0.0f;
  bool showParticles = true;

  // `particles` crumbs burst at time 0 and live 10 s, so a frame at time t shows them all.
  explicit TestScene(int particles = 200);

  // Moves the particles on to `seconds` after the burst (in 1/60 s steps) and sets the fat
  // weight to follow a slow wave, as an animated scene would.
  void AdvanceTo(float seconds);
  platform::RenderScene Build() const;
};

}  // namespace gobble_test
