#pragma once
// What one camera view is asked to draw: the meshes and particle systems of a scene with
// their world placement and layer, the scene's light, and its sky.
//
// Items hold their mesh and materials through shared pointers; a particle item points at its
// system, which must stay alive for the Render call it is given to.
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <memory>
#include <vector>

namespace platform {

struct MeshDraw {
  std::shared_ptr<const Mesh> mesh;
  // Slot i draws sub-mesh i. A null slot draws the magenta error material; sub-meshes without
  // a slot and slots past the last sub-mesh draw nothing (no slots at all: the first sub-mesh
  // in magenta, so a forgotten material shows).
  std::vector<std::shared_ptr<Material>> materials;
  glm::mat4 world{1.0f};
  int layer = 0;
  // Blend-shape weights 0..100 (clamped when drawn).
  std::array<float, 2> blendWeights{0.0f, 0.0f};
};

struct ParticleDraw {
  const ParticleSystem* system = nullptr;
  // Null: the default particle material (alpha-blended soft dots).
  std::shared_ptr<Material> material;
  glm::mat4 world{1.0f};
  int layer = 0;
};

struct RenderScene {
  Lighting lighting;
  // What cameras that clear to the sky draw; null: their background colour.
  std::shared_ptr<Material> skybox;
  std::vector<MeshDraw> meshes;
  std::vector<ParticleDraw> particles;
};

}  // namespace platform
