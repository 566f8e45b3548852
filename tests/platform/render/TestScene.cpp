/*
 * Sets up a repeatable scene and packs it into what a renderer takes. The constructor creates the
 * mesh, materials and sky once and starts the particles; AdvanceTo then steps them and moves the
 * fat weight, and Build gathers the current state into a new RenderScene. That scene points at the
 * particle system without owning it, so the TestScene must outlive it.
 */
#include "TestScene.h"

#include "platform/render/MeshPrimitives.h"
#include "platform/render/SkyMaterial.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace gobble_test {

using namespace platform;

TestScene::TestScene(int particles) {
  // Body: one capsule of about 6000 triangles, with both blend shapes.
  MeshData data = MeshPrimitives::Capsule(0.8f, 2.8f, 64, 48);
  MeshPrimitives::Paint(data, glm::vec4(1.0f));
  // The order matters: Thin becomes shape 0 and Fat shape 1, matching the weights Build passes.
  MeshPrimitives::AddScaleBlendShape(data, "Thin", {0.7f, 1.0f, 0.7f}, 0.0f);
  MeshPrimitives::AddScaleBlendShape(data, "Fat", {1.6f, 1.05f, 1.6f}, 0.0f);
  body = std::make_shared<Mesh>("TestBody", std::move(data));
  auto skin = std::make_shared<Material>(ShaderKind::Lit, "Skin");
  skin->SetColor(kBodyColor);
  bodyMaterials.push_back(skin);

  sky = SkyMaterial::Create(kSkyBottom, kSkyTop);

  ParticleSettings s;
  s.looping = false;
  s.duration = 1.0f;
  s.rateOverTime = 0.0f;
  s.bursts.push_back({0.0f, particles, 1, 0.01f});
  // The cap equals the burst size, so no crumb is dropped.
  s.maxParticles = particles;
  s.startLifetime = 10.0f;
  s.startSpeed = {0.6f, 1.4f};
  s.startSize = {0.10f, 0.18f};
  s.gravityModifier = 0.05f;
  s.shape.type = ParticleShapeType::Sphere;
  s.shape.radius = 0.1f;
  s.startColor.mode = ParticleColorMode::RandomColor;
  s.startColor.gradient = Gradient({1.0f, 0.85f, 0.1f, 1.0f}, {0.95f, 0.25f, 0.05f, 1.0f});
  s.randomSeed = 7;
  crumbs = std::make_unique<ParticleSystem>(s);
  crumbs->Play();
  // In front of the body's upper right, nearer the camera.
  crumbsWorld = glm::translate(glm::mat4(1.0f), glm::vec3(1.1f, 1.6f, -1.2f));

  camera.position = {0.0f, 0.6f, -6.5f};
  camera.fieldOfView = 60.0f;
  camera.clearFlags = CameraClearFlags::Skybox;

  lighting.sun.direction = {0.6f, -0.5f, 0.6f};  // from the upper left, behind the camera
  lighting.sun.color = glm::vec4(1.0f);
  lighting.ambientColor = {0.3f, 0.3f, 0.35f, 1.0f};
}

void TestScene::AdvanceTo(float seconds) {
  constexpr float kStep = 1.0f / 60.0f;
  // Rounds instead of truncating, so 0.5 s gives 30 steps even if the division lands just below.
  int steps = static_cast<int>(std::lround(seconds / kStep));
  while (steps-- > 0) crumbs->Simulate(kStep, crumbsWorld);
  // Swings between 0 and 100, starting at 50. It overwrites fatWeight, so a fixed weight must be
  // set after this call.
  fatWeight = 50.0f + 50.0f * std::sin(seconds * 1.5f);
}

RenderScene TestScene::Build() const {
  RenderScene scene;
  scene.lighting = lighting;
  scene.skybox = sky;
  MeshDraw d;
  d.mesh = body;
  d.materials = bodyMaterials;
  d.blendWeights = {0.0f, fatWeight};
  scene.meshes.push_back(d);
  if (showParticles) {
    ParticleDraw p;
    p.system = crumbs.get();
    p.world = crumbsWorld;
    scene.particles.push_back(p);
  }
  return scene;
}

}  // namespace gobble_test
