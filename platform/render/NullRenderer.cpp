/*
 * Stands in for a drawing renderer by writing down what each camera would draw. BeginFrame empties
 * the records and stores the output, Render uses that output for the viewport and appends one view
 * with its draws and statistics, DrawUi keeps copies of the UI lists, and EndFrame counts the
 * frame. The records stay readable after EndFrame.
 */
#include "platform/render/NullRenderer.h"

#include "platform/render/SkyMaterial.h"

namespace platform {

void NullRenderer::BeginFrame(const RenderOutput& output) {
  output_ = output;
  views_.clear();
  // Must come before the clear below, which would otherwise free the lists' storage instead of
  // keeping it for DrawUi.
  for (UiDrawList& list : uiLists_) spareUiLists_.push_back(std::move(list));
  uiLists_.clear();
  stats_ = RenderStats{};
  inFrame_ = true;
}

void NullRenderer::Render(const Camera& camera, const RenderScene& scene) {
  RecordedView view;
  view.camera = camera;
  view.viewport = RenderQueue::ViewportFor(camera, output_.view);
  view.toTexture = camera.targetTexture != nullptr && camera.targetTexture->IsRenderTarget();
  view.lighting = scene.lighting;
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      // Without a skybox the view falls back to the camera's background colour, so the record
      // shows a colour clear.
      if (scene.skybox) {
        view.skyDrawn = true;
        view.skyBottom = SkyMaterial::Bottom(*scene.skybox);
        view.skyTop = SkyMaterial::Top(*scene.skybox);
      } else {
        view.colorCleared = true;
        view.clearColor = camera.backgroundColor;
      }
      break;
    case CameraClearFlags::SolidColor:
      view.colorCleared = true;
      view.clearColor = camera.backgroundColor;
      break;
    case CameraClearFlags::Depth:
    case CameraClearFlags::Nothing:
      break;
  }
  queue_.Build(camera, scene, scratch_);
  for (const QueuedDraw& q : scratch_) {
    RecordedDraw d;
    d.kind = q.kind;
    d.subMesh = q.subMesh;
    // A copy, so changing the material later in the frame does not alter this record.
    d.material = *q.material;
    // q.item indexes scene.meshes or scene.particles depending on the kind, so the kind has to be
    // tested before the index is used.
    if (q.kind == QueuedDraw::Kind::Mesh) {
      const MeshDraw& item = scene.meshes[q.item];
      d.meshName = item.mesh->Name();
      d.world = item.world;
      d.layer = item.layer;
      d.blendWeights = {RenderQueue::ClampWeight(item.blendWeights[0]),
                        RenderQueue::ClampWeight(item.blendWeights[1])};
      const auto subMeshes = item.mesh->SubMeshes();
      stats_.triangles += subMeshes[q.subMesh].indexCount / 3;
    } else {
      const ParticleDraw& item = scene.particles[q.item];
      d.world = item.world;
      d.layer = item.layer;
      d.particleCount = item.system->ParticleCount();
      stats_.particles += static_cast<int64_t>(d.particleCount);
    }
    ++stats_.drawCalls;
    view.draws.push_back(std::move(d));
  }
  ++stats_.views;
  views_.push_back(std::move(view));
}

void NullRenderer::DrawUi(const UiDrawList& list) {
  if (spareUiLists_.empty()) {
    uiLists_.push_back(list);
    return;
  }
  // Reuses a list from an earlier frame. After a frame with three lists, a frame with four takes
  // three from here and makes one new.
  uiLists_.push_back(std::move(spareUiLists_.back()));
  spareUiLists_.pop_back();
  uiLists_.back() = list;  // copies into the vectors' old capacity
}

void NullRenderer::EndFrame() {
  inFrame_ = false;
  ++frames_;
}

// There are no pixels to read. The image is reset as well, so a caller cannot mistake old contents
// for a result.
bool NullRenderer::ReadRenderTarget(const Texture& /*target*/, Image& out) {
  out = Image{};
  return false;
}

}  // namespace platform
