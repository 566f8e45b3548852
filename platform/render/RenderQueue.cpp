/*
 * Flattens a scene into one sorted list of draws for a camera, and works out the pixel area that
 * camera covers. Build first gathers sub-meshes, then particle systems, and sorts both together,
 * so a mesh and a particle system can interleave by queue and distance. The list holds indices and
 * raw material pointers into the scene and this object, so it is usable only while both stay alive
 * and the scene's item lists keep their order.
 */
#include "platform/render/RenderQueue.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

RenderQueue::RenderQueue()
    : error_(std::make_shared<Material>(ShaderKind::Unlit, "Error")),
      particle_(std::make_shared<Material>(ShaderKind::Particle, "Default-Particle")) {
  error_->SetColor(glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));
  particle_->SetMainTexture(Texture::SoftDot());
  particle_->SetCullBackFaces(false);
}

void RenderQueue::Build(const Camera& camera, const RenderScene& scene,
                        std::vector<QueuedDraw>& out) const {
  out.clear();
  for (size_t i = 0; i < scene.meshes.size(); ++i) {
    const MeshDraw& item = scene.meshes[i];
    if (!item.mesh || !camera.Sees(item.layer) || item.mesh->VertexCount() == 0) continue;
    const glm::vec3 origin(item.world[3]);
    const float distance = glm::length(origin - camera.position);
    const size_t subMeshes = item.mesh->SubMeshCount();
    // At least one pass even without slots: an empty list gives max(0, 1) = 1, so sub-mesh 0 draws
    // with the error material. Three sub-meshes with two slots give two draws.
    for (size_t s = 0; s < subMeshes && s < std::max<size_t>(item.materials.size(), 1); ++s) {
      QueuedDraw d;
      d.kind = QueuedDraw::Kind::Mesh;
      d.item = i;
      d.subMesh = s;
      d.material =
          s < item.materials.size() && item.materials[s] ? item.materials[s].get() : error_.get();
      d.queue = d.material->RenderQueue();
      d.distance = distance;
      out.push_back(d);
    }
  }
  for (size_t i = 0; i < scene.particles.size(); ++i) {
    const ParticleDraw& item = scene.particles[i];
    if (item.system == nullptr || item.system->ParticleCount() == 0 || !camera.Sees(item.layer))
      continue;
    QueuedDraw d;
    d.kind = QueuedDraw::Kind::Particles;
    d.item = i;
    d.material = item.material ? item.material.get() : particle_.get();
    d.queue = d.material->RenderQueue();
    d.distance = glm::length(glm::vec3(item.world[3]) - camera.position);
    out.push_back(d);
  }
  constexpr int kSortedFrom = Material::kTransparentQueue - 500;
  // Must be stable: below kSortedFrom equal queues compare as equal, and only stability then keeps
  // the scene's order, meshes ahead of particles.
  std::stable_sort(out.begin(), out.end(), [](const QueuedDraw& a, const QueuedDraw& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue >= kSortedFrom) return a.distance > b.distance;
    return false;
  });
}

PixelRect RenderQueue::ViewportFor(const Camera& camera, const PixelRect& screenView) {
  PixelRect area = screenView;
  if (camera.targetTexture) {
    area = PixelRect{0, 0, camera.targetTexture->Width(), camera.targetTexture->Height()};
  }
  // std::clamp passes NaN through and lround has no defined result for it, so non-finite edges
  // become 0 first.
  auto fraction = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
  const float x0 = fraction(camera.viewportRect.x);
  const float y0 = fraction(camera.viewportRect.y);
  const float x1 = fraction(camera.viewportRect.x + camera.viewportRect.z);
  const float y1 = fraction(camera.viewportRect.y + camera.viewportRect.w);
  const float w = static_cast<float>(area.width);
  const float h = static_cast<float>(area.height);
  PixelRect r;
  r.x = area.x + static_cast<int>(std::lround(x0 * w));
  r.y = area.y + static_cast<int>(std::lround(y0 * h));
  // The size is the difference of the rounded edges, not a rounded width, so adjoining views share
  // an edge. On a target 101 wide, halves split at lround(50.5) = 51 and get 51 and 50 pixels.
  r.width =
      std::max(1, static_cast<int>(std::lround(x1 * w)) - static_cast<int>(std::lround(x0 * w)));
  r.height =
      std::max(1, static_cast<int>(std::lround(y1 * h)) - static_cast<int>(std::lround(y0 * h)));
  return r;
}

float RenderQueue::ClampWeight(float weight) {
  return std::isfinite(weight) ? std::clamp(weight, 0.0f, 100.0f) : 0.0f;
}

}  // namespace platform
