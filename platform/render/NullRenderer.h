#pragma once
// A renderer without a GPU: it works out every draw exactly as the GL renderer would (same
// culling, slots and order, through RenderQueue) and records them, so logic and tests can see
// what would be on screen without a GL context.
//
// The record of each camera view holds copies of the camera and of every drawn material,
// taken when Render is called; it lasts until the next BeginFrame.
#include "platform/render/IRenderer.h"
#include "platform/render/RenderQueue.h"

#include <string>
#include <vector>

namespace platform {

struct RecordedDraw {
  QueuedDraw::Kind kind = QueuedDraw::Kind::Mesh;
  std::string meshName;  // empty for particles
  size_t subMesh = 0;
  Material material;
  glm::mat4 world{1.0f};
  int layer = 0;
  std::array<float, 2> blendWeights{0.0f, 0.0f};  // clamped to 0..100
  size_t particleCount = 0;
};

struct RecordedView {
  Camera camera;
  PixelRect viewport;
  bool toTexture = false;
  // Clearing as done: the sky's two colours when it was drawn, else the clear colour.
  bool skyDrawn = false;
  glm::vec4 skyBottom{0.0f};
  glm::vec4 skyTop{0.0f};
  bool colorCleared = false;
  glm::vec4 clearColor{0.0f};
  Lighting lighting;
  std::vector<RecordedDraw> draws;
};

class NullRenderer final : public IRenderer {
 public:
  std::string_view Name() const override { return "null"; }
  bool IsDrawing() const override { return false; }

  void BeginFrame(const RenderOutput& output) override;
  void Render(const Camera& camera, const RenderScene& scene) override;
  void EndFrame() override;
  // Keeps a copy of the list until the next BeginFrame (in storage kept from frame to frame).
  void DrawUi(const UiDrawList& list) override;
  bool ReadRenderTarget(const Texture& target, Image& out) override;
  const RenderStats& Stats() const override { return stats_; }

  const RenderOutput& Output() const { return output_; }
  const std::vector<RecordedView>& Views() const { return views_; }
  uint64_t FrameCount() const { return frames_; }
  bool InFrame() const { return inFrame_; }
  const std::vector<UiDrawList>& UiLists() const { return uiLists_; }

 private:
  RenderQueue queue_;
  std::vector<QueuedDraw> scratch_;
  RenderOutput output_;
  std::vector<RecordedView> views_;
  std::vector<UiDrawList> uiLists_;
  std::vector<UiDrawList> spareUiLists_;  // last frames' lists, their vectors' capacity kept
  RenderStats stats_;
  uint64_t frames_ = 0;
  bool inFrame_ = false;
};

}  // namespace platform
