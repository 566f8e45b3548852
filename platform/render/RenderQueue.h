#pragma once
// The draw order of one camera view, shared by every renderer so that the null renderer
// records exactly what the GL renderer draws.
//
// Rules: an item is drawn when the camera sees its layer (culling mask bit); each sub-mesh of
// a valid mesh is one draw with the material of its slot; particle systems with live
// particles are one draw each. Draws are ordered by render queue; within the transparent
// queues (from Material::kTransparentQueue - 500 on) the farthest from the camera go first,
// elsewhere the scene's order is kept.
#include "platform/render/Camera.h"
#include "platform/render/PixelRect.h"
#include "platform/render/RenderScene.h"

#include <memory>
#include <vector>

namespace platform {

struct QueuedDraw {
  enum class Kind : uint8_t { Mesh, Particles };
  Kind kind = Kind::Mesh;
  size_t item = 0;                     // index into RenderScene::meshes or ::particles
  size_t subMesh = 0;                  // meshes only
  const Material* material = nullptr;  // never null
  int queue = Material::kOpaqueQueue;
  float distance = 0.0f;  // from the camera to the item's origin
};

class RenderQueue {
 public:
  RenderQueue();

  // Fills `out` (cleared first) with the draws of `scene` as seen by `camera`.
  void Build(const Camera& camera, const RenderScene& scene, std::vector<QueuedDraw>& out) const;

  // The pixels a camera covers: its viewport rectangle within its target texture, or within
  // the screen view when it has none. Never wider than the target, at least 1 x 1.
  static PixelRect ViewportFor(const Camera& camera, const PixelRect& screenView);
  // A blend-shape weight as drawn: 0..100, non-finite as 0.
  static float ClampWeight(float weight);

  // Drawn for an empty material slot: opaque magenta, unlit.
  const Material& ErrorMaterial() const { return *error_; }
  // Used by particle items without a material.
  const Material& DefaultParticleMaterial() const { return *particle_; }

 private:
  std::shared_ptr<Material> error_;
  std::shared_ptr<Material> particle_;
};

}  // namespace platform
