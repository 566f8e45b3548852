#pragma once
// The OpenGL renderer: draws camera views of a RenderScene with a current OpenGL 3.3 core or
// OpenGL ES 3.0 context (whichever the window made), using only what both offer.
//
// Per view: clear (solid colour, depth only or nothing), then the draws in RenderQueue order:
// lit or unlit meshes with their two blend shapes applied in the vertex shader, and particle
// systems as camera-facing quads, one instanced draw per system. A sky gradient is drawn at
// the far plane after the opaque queues (below Material::kSkyQueue), where nothing covers it.
// Front faces wind clockwise (as seen by the camera), matching the scene's left-handed axes.
//
// Construct and destroy with the context current. If the shaders fail to build, an Error is
// logged and IsDrawing() is false: frames then clear to black and draw nothing.
#include "platform/render/GlResourceCache.h"
#include "platform/render/GlShaderProgram.h"
#include "platform/render/IRenderer.h"
#include "platform/render/RenderQueue.h"

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class UiGlPass;

class GlRenderer final : public IRenderer {
 public:
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  std::string_view Name() const override { return "gl"; }
  bool IsDrawing() const override { return ready_; }

  void BeginFrame(const RenderOutput& output) override;
  void Render(const Camera& camera, const RenderScene& scene) override;
  void EndFrame() override;
  void DrawUi(const UiDrawList& list) override;  // defined in UiGlPass.cpp
  bool ReadRenderTarget(const Texture& target, Image& out) override;
  const RenderStats& Stats() const override { return stats_; }

  // True on an OpenGL ES context (the "#version 300 es" shaders).
  bool IsEs() const { return es_; }
  // GL_VERSION and GL_RENDERER of the context, for the log and reports.
  const std::string& ContextDescription() const { return description_; }
  // Waits until the GPU has finished every command (for timing).
  void Finish() { glFinish(); }

 private:
  struct MeshProgram {
    GlShaderProgram program;
    GLint model = -1, normalMatrix = -1, viewProjection = -1, cameraPosition = -1;
    GLint shapeWeights = -1, mainTexST = -1, mainTex = -1, color = -1;
    GLint lightDirection = -1, lightColor = -1, ambient = -1, fogColor = -1, fogParams = -1;
    uint64_t boundView = 0;
  };
  struct SkyProgram {
    GlShaderProgram program;
    GLint bottom = -1, top = -1;
  };
  struct ParticleProgram {
    GlShaderProgram program;
    GLint viewProjection = -1, cameraPosition = -1, cameraRight = -1, cameraUp = -1;
    GLint mainTexST = -1, mainTex = -1, color = -1, fogColor = -1, fogParams = -1;
  };
  struct ViewState {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
    const Lighting* lighting = nullptr;
    uint64_t serial = 0;
  };

  static size_t MeshVariant(bool lit, bool textured, bool fog) {
    return (lit ? 1u : 0u) | (textured ? 2u : 0u) | (fog ? 4u : 0u);
  }
  bool BuildPrograms();
  void BindMeshProgram(MeshProgram& p, const ViewState& view);
  void DrawSky(const Material& sky);
  void DrawMesh(const MeshDraw& item, size_t subMesh, const Material& material,
                const ViewState& view);
  void DrawParticles(const ParticleDraw& item, const Material& material, const ViewState& view);
  void ApplyBlend(const Material& material, bool particles);
  void ReportGlErrors(const char* where);

  bool ready_ = false;
  bool es_ = false;
  std::string description_;
  GlResourceCache cache_;
  RenderQueue queue_;
  std::vector<QueuedDraw> draws_;
  // Indexed by MeshVariant: lit, textured and fogged or not.
  std::array<MeshProgram, 8> meshPrograms_;
  SkyProgram sky_;
  ParticleProgram particle_;
  GLuint emptyVao_ = 0;
  GLuint particleVao_ = 0;
  GLuint cornerBuffer_ = 0;
  GLuint instanceBuffer_ = 0;
  std::vector<float> instances_;
  RenderOutput output_;
  RenderStats stats_;
  uint64_t frame_ = 0;
  // The fences after the last two frames' commands, the older first: a frame ends only once
  // the frame two before it has passed its fence.
  GLsync frameFences_[2] = {nullptr, nullptr};
  uint64_t viewSerial_ = 0;
  int reportedErrors_ = 0;
  std::shared_ptr<UiGlPass> uiPass_;  // made on the first DrawUi
};

}  // namespace platform
