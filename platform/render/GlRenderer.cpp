/*
 * Turns each camera's view of a scene into OpenGL draws, into the window or a render texture, and
 * counts them. The constructor checks the context, then builds the programs and the particle
 * vertex layout; ready_ turns true only at its end, and Render does nothing without it. BeginFrame
 * comes first, as it stores the output that Render sizes its viewport by; EndFrame comes last, to
 * sweep the cache, pace the loop and flush. Within Render the queue fills draws_, and one
 * ViewState carries camera and lighting to the mesh and particle draws, which get their GPU copies
 * from cache_.
 */
#include "platform/render/GlRenderer.h"

#include "platform/engine/Log.h"
#include "platform/render/GlShaderSources.h"
#include "platform/render/SkyMaterial.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A frame that has not passed its fence after a second is left to the driver: a hung GPU must
// not hang the game with it.
[[maybe_unused]] constexpr GLuint64 kFrameWaitLimitNs = 1'000'000'000;

}  // namespace
namespace {

// The attribute offsets 0, 4 and 8 in the constructor and the fill loop in DrawParticles both
// follow this order, so the three must change together.
constexpr int kInstanceFloats = 9;  // centre 3, size 1, colour 4, rotation 1
constexpr int kMaxReportedGlErrors = 8;
// GPU copies of dropped meshes and textures are looked for this often (frames).
constexpr uint64_t kSweepEvery = 120;

void* Offset(size_t floats) {
  return reinterpret_cast<void*>(floats * sizeof(float));  // NOLINT(performance-no-int-to-ptr)
}

const char* String(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s != nullptr ? s : "?";
}

// Packs the fog into one vector: x is the mode (1 linear, 2 exponential, 3 for the remaining
// case), y the density, z and w the start and end. Disabled fog is all zeros, so x = 0 tells it
// from the real modes, which start at 1; the particle program needs this, having no separate build
// without fog.
glm::vec4 FogParams(const Fog& fog) {
  if (!fog.enabled) return glm::vec4(0.0f);
  const float mode = fog.mode == FogMode::Linear        ? 1.0f
                     : fog.mode == FogMode::Exponential ? 2.0f
                                                        : 3.0f;
  return {mode, std::max(fog.density, 0.0f), fog.start, fog.end};
}

glm::vec4 TexST(const Material& m) {
  return {m.MainTextureScale().x, m.MainTextureScale().y, m.MainTextureOffset().x,
          m.MainTextureOffset().y};
}

}  // namespace

GlRenderer::GlRenderer() {
  es_ = !epoxy_is_desktop_gl();
  description_ = std::string(String(GL_VERSION)) + " | " + String(GL_RENDERER);
  // Epoxy gives the version as ten times the major number plus the minor, so 3.3 is 33.
  const int version = epoxy_gl_version();
  if ((es_ && version < 30) || (!es_ && version < 33)) {
    Log::Error("GL renderer needs OpenGL 3.3 or OpenGL ES 3.0, the context offers {}",
               description_);
    return;
  }
  if (!BuildPrograms()) return;

  // A core profile context refuses to draw with no vertex array bound, so the sky, which reads no
  // attributes, gets an empty one.
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &cornerBuffer_);
  glGenBuffers(1, &instanceBuffer_);
  glBindVertexArray(particleVao_);
  // A unit quad around the origin, in the order a four-vertex triangle strip needs: lower left,
  // lower right, upper left, upper right.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const GLsizei stride = kInstanceFloats * sizeof(float);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(0));
  // A divisor of 1 moves the attribute on once per particle, while attribute 0 keeps the default 0
  // and steps through the four corners for each of them.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(4));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(8));
  glVertexAttribDivisor(3, 1);
  glBindVertexArray(0);

  // Set once and not touched again in the drawing below, so code that changes the winding must put
  // it back.
  glFrontFace(GL_CW);
  ready_ = true;
  ReportGlErrors("start-up");
  Log::Info("GL renderer ready on {} ({} shaders)", description_,
            es_ ? "GLSL ES 3.00" : "GLSL 3.30");
}

// Names still 0 were never made, as after an early return from the constructor. The members,
// cache_ among them, are destroyed after this body and delete GL objects too, so the context must
// stay current until then.
GlRenderer::~GlRenderer() {
  for (GLsync fence : frameFences_)
    if (fence != nullptr) glDeleteSync(fence);
  if (emptyVao_ != 0) glDeleteVertexArrays(1, &emptyVao_);
  if (particleVao_ != 0) glDeleteVertexArrays(1, &particleVao_);
  if (cornerBuffer_ != 0) glDeleteBuffers(1, &cornerBuffer_);
  if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
}

bool GlRenderer::BuildPrograms() {
  auto meshUniforms = [](MeshProgram& p) {
    GlShaderProgram& s = p.program;
    p.model = s.Uniform("uModel");
    p.normalMatrix = s.Uniform("uNormalMatrix");
    p.viewProjection = s.Uniform("uViewProjection");
    p.cameraPosition = s.Uniform("uCameraPosition");
    p.shapeWeights = s.Uniform("uShapeWeights");
    p.mainTexST = s.Uniform("uMainTexST");
    p.mainTex = s.Uniform("uMainTex");
    p.color = s.Uniform("uColor");
    p.lightDirection = s.Uniform("uLightDirection");
    p.lightColor = s.Uniform("uLightColor");
    p.ambient = s.Uniform("uAmbient");
    p.fogColor = s.Uniform("uFogColor");
    p.fogParams = s.Uniform("uFogParams");
  };
  bool ok = true;
  for (size_t i = 0; i < meshPrograms_.size(); ++i) {
    // The loop index is taken apart with the same bits MeshVariant puts together: i = 5 is 1 + 4,
    // so lit and fogged without a texture, built as "Lit+Fog".
    const bool lit = (i & MeshVariant(true, false, false)) != 0;
    const bool textured = (i & MeshVariant(false, true, false)) != 0;
    const bool fog = (i & MeshVariant(false, false, true)) != 0;
    std::string defines;
    std::string name = lit ? "Lit" : "Unlit";
    if (lit) defines += "#define LIT 1\n";
    if (textured) {
      defines += "#define TEXTURED 1\n";
      name += "+Texture";
    }
    if (fog) {
      defines += "#define FOG 1\n";
      name += "+Fog";
    }
    // Build stands left of the &&, so a failure does not stop the later programs from being built.
    ok = meshPrograms_[i].program.Build(name, es_, defines, glsl::kMeshVertex,
                                        glsl::kMeshFragment) &&
         ok;
  }
  ok = sky_.program.Build("Sky", es_, "", glsl::kSkyVertex, glsl::kSkyFragment) && ok;
  ok = particle_.program.Build("Particle", es_, "", glsl::kParticleVertex,
                               glsl::kParticleFragment) &&
       ok;
  if (!ok) {
    Log::Error("GL renderer disabled: its shaders did not build on {}", description_);
    return false;
  }
  // Uniform locations exist only in a linked program, so they are looked up once all builds have
  // succeeded. GL ignores a glUniform call at location -1, the default of these fields.
  for (MeshProgram& program : meshPrograms_) meshUniforms(program);
  sky_.bottom = sky_.program.Uniform("uBottom");
  sky_.top = sky_.program.Uniform("uTop");
  GlShaderProgram& p = particle_.program;
  particle_.viewProjection = p.Uniform("uViewProjection");
  particle_.cameraPosition = p.Uniform("uCameraPosition");
  particle_.cameraRight = p.Uniform("uCameraRight");
  particle_.cameraUp = p.Uniform("uCameraUp");
  particle_.mainTexST = p.Uniform("uMainTexST");
  particle_.mainTex = p.Uniform("uMainTex");
  particle_.color = p.Uniform("uColor");
  particle_.fogColor = p.Uniform("uFogColor");
  particle_.fogParams = p.Uniform("uFogParams");
  return true;
}

void GlRenderer::BeginFrame(const RenderOutput& output) {
  output_ = output;
  stats_ = RenderStats{};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // glClear obeys the scissor box and the write masks, so they are reset first; state left by an
  // earlier pass could otherwise keep parts of the window uncleared.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, std::max(output.framebufferWidth, 1), std::max(output.framebufferHeight, 1));
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::Render(const Camera& camera, const RenderScene& scene) {
  if (!ready_) return;
  PixelRect rect = RenderQueue::ViewportFor(camera, output_.view);
  if (camera.targetTexture) {
    // Looking the target up can create it, which ends with framebuffer 0 bound, so the bind has to
    // follow this call.
    const GlRenderTarget* target = cache_.TargetFor(camera.targetTexture);
    if (target == nullptr) return;  // logged when it was made
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(rect.x, rect.y, rect.width, rect.height);
  // The viewport does not limit glClear but the scissor does: without it, a camera with a small
  // viewport would clear the whole target.
  glScissor(rect.x, rect.y, rect.width, rect.height);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);

  // A Skybox camera in a scene without a sky material falls back to clearing with its background
  // colour.
  const bool sky = camera.clearFlags == CameraClearFlags::Skybox && scene.skybox != nullptr;
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
      const glm::vec4& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      // With a sky the colour clear is left out, as the sky is painted over the pixels the opaque
      // draws leave. Depth is cleared either way.
      glClear((sky ? 0u : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  ViewState view;
  // Incremented before use, so the first view is 1 and cannot match the 0 that a program's
  // boundView starts with.
  view.serial = ++viewSerial_;
  // The aspect comes from the camera's own rectangle, not the window: the left half of 1920x1080
  // is 960x1080, about 0.89.
  const float aspect = static_cast<float>(rect.width) / static_cast<float>(rect.height);
  view.viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  view.cameraPosition = camera.position;
  view.cameraRight = camera.Right();
  view.cameraUp = camera.Up();
  view.lighting = &scene.lighting;

  glEnable(GL_DEPTH_TEST);
  // Less-or-equal rather than less, because the sky lies at the far plane, at the very depth the
  // buffer was cleared to.
  glDepthFunc(GL_LEQUAL);
  queue_.Build(camera, scene, draws_);
  bool skyDrawn = !sky;
  for (const QueuedDraw& d : draws_) {
    // The sky goes in just before the first draw at or past its queue, so that blended draws have
    // it behind them to blend with.
    if (!skyDrawn && d.queue >= Material::kSkyQueue) {
      DrawSky(*scene.skybox);
      skyDrawn = true;
    }
    if (d.kind == QueuedDraw::Kind::Mesh) {
      DrawMesh(scene.meshes[d.item], d.subMesh, *d.material, view);
    } else {
      DrawParticles(scene.particles[d.item], *d.material, view);
    }
  }
  // No draw reached the sky's queue, or there were no draws at all.
  if (!skyDrawn) DrawSky(*scene.skybox);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  if (camera.targetTexture) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ++stats_.views;
}

void GlRenderer::DrawSky(const Material& sky) {
  // At the far plane, behind everything opaque: only the pixels nothing covers are shaded.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // Culling and blending are still as the last draw left them. The next draw sets its own in
  // ApplyBlend, so only the depth mask is put back below.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  sky_.program.Use();
  const glm::vec4 bottom = SkyMaterial::Bottom(sky);
  const glm::vec4 top = SkyMaterial::Top(sky);
  glUniform4fv(sky_.bottom, 1, glm::value_ptr(bottom));
  glUniform4fv(sky_.top, 1, glm::value_ptr(top));
  glBindVertexArray(emptyVao_);
  // One triangle with no vertex input; the vertex shader has to work out its three corners by
  // itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
  ++stats_.triangles;
}

// Makes the program current and, if needed, sends camera, light and fog. Uniform values stay with
// the program object, so a program used again in the same view still holds them; Use runs
// regardless, because DrawMesh then sets the per-draw uniforms on the current program.
void GlRenderer::BindMeshProgram(MeshProgram& p, const ViewState& view) {
  p.program.Use();
  // The per-view uniforms are set once per program and view.
  if (p.boundView == view.serial) return;
  p.boundView = view.serial;
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(p.cameraPosition, 1, glm::value_ptr(view.cameraPosition));
  glUniform1i(p.mainTex, 0);
  const Lighting& l = *view.lighting;
  // Reversed and normalised: a sun direction of (0, -2, 0) has length 2 and becomes (0, 1, 0). A
  // zero, infinite or NaN length fails the test below and gives straight up, so no NaN reaches the
  // shader.
  glm::vec3 direction = -l.sun.direction;
  const float len = glm::length(direction);
  direction = len > 1e-6f && std::isfinite(len) ? direction / len : glm::vec3(0.0f, 1.0f, 0.0f);
  const glm::vec3 lightColor =
      l.sun.enabled ? glm::vec3(l.sun.color) * std::max(l.sun.intensity, 0.0f) : glm::vec3(0.0f);
  glUniform3fv(p.lightDirection, 1, glm::value_ptr(direction));
  glUniform3fv(p.lightColor, 1, glm::value_ptr(lightColor));
  const glm::vec3 ambient(l.ambientColor);
  glUniform3fv(p.ambient, 1, glm::value_ptr(ambient));
  glUniform4fv(p.fogColor, 1, glm::value_ptr(l.fog.color));
  const glm::vec4 fog = FogParams(l.fog);
  glUniform4fv(p.fogParams, 1, glm::value_ptr(fog));
}

// Sets blending, depth writes and culling for one draw. Blended materials are still depth tested
// but write no depth, so they do not hide what is drawn behind them later.
void GlRenderer::ApplyBlend(const Material& material, bool particles) {
  switch (material.Blend()) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case BlendMode::AlphaBlend:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
      // 0.75, where the colour factors would give 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Adds the colour scaled by its alpha, so 0.8 at alpha 0.5 raises 0.3 to 0.7, and leaves the
      // target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
  if (material.CullBackFaces() && !particles) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

void GlRenderer::DrawMesh(const MeshDraw& item, size_t subMesh, const Material& material,
                          const ViewState& view) {
  const GlMesh& gl = cache_.MeshFor(item.mesh);
  // A placeholder cube stands for the whole mesh: drawn once, with the first slot.
  if (gl.placeholder ? subMesh != 0 : subMesh >= gl.subMeshes.size()) return;
  const SubMesh range = gl.subMeshes[gl.placeholder ? 0 : subMesh];
  if (range.indexCount == 0) return;

  // Fog belongs to the view and the other two bits to the material: lit and textured without fog
  // is 1 + 2 = 3.
  MeshProgram& p =
      meshPrograms_[MeshVariant(material.Shader() == ShaderKind::Lit,
                                material.MainTexture() != nullptr, view.lighting->fog.enabled)];
  BindMeshProgram(p, view);
  ApplyBlend(material, false);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(item.world));
  // The inverse transpose keeps normals perpendicular under uneven scale: a world scale of (2, 1,
  // 1) scales them by (0.5, 1, 1).
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
  glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  // Weights are percentages, so 50 becomes 0.5. The placeholder stands in for another mesh, whose
  // weights do not apply to it.
  const glm::vec2 weights = gl.placeholder
                                ? glm::vec2(0.0f)
                                : glm::vec2(RenderQueue::ClampWeight(item.blendWeights[0]),
                                            RenderQueue::ClampWeight(item.blendWeights[1])) /
                                      100.0f;
  glUniform2fv(p.shapeWeights, 1, glm::value_ptr(weights));
  const glm::vec4 color = material.Color();
  glUniform4fv(p.color, 1, glm::value_ptr(color));
  if (material.MainTexture() != nullptr) {
    const glm::vec4 st = TexST(material);
    glUniform4fv(p.mainTexST, 1, glm::value_ptr(st));
    // The unit is selected first because TextureFor may itself bind a texture while uploading, and
    // that goes to the active unit.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_.TextureFor(material.MainTexture()));
  }

  glBindVertexArray(gl.vao);
  // The offset is in bytes, four to an index: a range starting at index 36 begins at byte 144. The
  // index buffer comes with the vertex array.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(range.indexStart) *
                                         sizeof(uint32_t)));  // NOLINT
  ++stats_.drawCalls;
  stats_.triangles += range.indexCount / 3;
}

// Writes one record per live particle into instances_, in world space, then draws them all with a
// single instanced call. The view uniforms are sent on each call here, with no serial check as for
// meshes.
void GlRenderer::DrawParticles(const ParticleDraw& item, const Material& material,
                               const ViewState& view) {
  const ParticleSystem& system = *item.system;
  const std::vector<Particle>& particles = system.Particles();
  if (particles.empty()) return;
  const bool local = system.Settings().simulationSpace == ParticleSimulationSpace::Local;
  // Local particles scale with their emitter: sizes by the mean axis scale.
  const glm::mat3 basis(item.world);
  // Axis scales of 1, 2 and 3 give a size factor of 2. Particles simulated in world space are
  // already placed, so their positions and sizes are used unchanged.
  const float sizeScale =
      local ? (glm::length(basis[0]) + glm::length(basis[1]) + glm::length(basis[2])) / 3.0f : 1.0f;
  instances_.resize(particles.size() * kInstanceFloats);
  float* out = instances_.data();
  for (const Particle& pt : particles) {
    const glm::vec3 centre =
        local ? glm::vec3(item.world * glm::vec4(pt.position, 1.0f)) : pt.position;
    const glm::vec4 c = system.CurrentColor(pt);
    out[0] = centre.x;
    out[1] = centre.y;
    out[2] = centre.z;
    out[3] = system.CurrentSize(pt) * sizeScale;
    out[4] = c.r;
    out[5] = c.g;
    out[6] = c.b;
    out[7] = c.a;
    out[8] = glm::radians(pt.rotation);
    out += kInstanceFloats;
  }
  ParticleProgram& p = particle_;
  p.program.Use();
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(p.cameraPosition, 1, glm::value_ptr(view.cameraPosition));
  glUniform3fv(p.cameraRight, 1, glm::value_ptr(view.cameraRight));
  glUniform3fv(p.cameraUp, 1, glm::value_ptr(view.cameraUp));
  const glm::vec4 st = TexST(material);
  glUniform4fv(p.mainTexST, 1, glm::value_ptr(st));
  const glm::vec4 color = material.Color();
  glUniform4fv(p.color, 1, glm::value_ptr(color));
  glUniform1i(p.mainTex, 0);
  glUniform4fv(p.fogColor, 1, glm::value_ptr(view.lighting->fog.color));
  const glm::vec4 fog = FogParams(view.lighting->fog);
  glUniform4fv(p.fogParams, 1, glm::value_ptr(fog));
  ApplyBlend(material, true);
  glActiveTexture(GL_TEXTURE0);
  // A null texture yields the cache's white one, so particles need no untextured program.
  glBindTexture(GL_TEXTURE_2D, cache_.TextureFor(material.MainTexture()));

  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Orphan and refill: the driver need not wait for last frame's draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
               instances_.data(), GL_STREAM_DRAW);
  // Four strip vertices make two triangles per instance: 100 particles count as one draw call and
  // 200 triangles.
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int64_t>(particles.size()) * 2;
  stats_.particles += static_cast<int64_t>(particles.size());
}

void GlRenderer::EndFrame() {
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The counter rises before the test, so the first sweep comes at the end of frame 120, not frame
  // 1.
  if (++frame_ % kSweepEvery == 0) cache_.Sweep();
    // At most two frames wait behind the one being made, as with a swap chain of three: wait
    // for the frame two before this one, then fence this one. Without the wait a software driver
    // (llvmpipe, offscreen, where no swap throttles) lets the frame loop run frames ahead of its
    // rasteriser threads and holds every queued frame's binned draws, some hundred megabytes;
    // with one frame in flight instead of two the loop waited for the rasteriser and lost speed.
    // A browser may not block on a fence; its animation frames pace the loop instead.
#ifndef __EMSCRIPTEN__
  if (frameFences_[0] != nullptr) {
    glClientWaitSync(frameFences_[0], GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitLimitNs);
    glDeleteSync(frameFences_[0]);
  }
  // The older fence drops out and the newer moves up: frame 3 waits for frame 1, then keeps the
  // fences of 2 and 3. Frames 1 and 2 find an empty slot and do not wait.
  frameFences_[0] = frameFences_[1];
  frameFences_[1] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
  // Hand the frame's commands to the driver now. A window's swap does it too, but offscreen
  // nothing is swapped: a software driver then keeps every frame's queued draws (and the
  // buffers they read) until something flushes, and memory grows by megabytes a second.
  glFlush();
  ReportGlErrors("frame");
}

// Copies a render texture back to memory, which makes the CPU wait for the GPU's pending draws to
// it. The target is only looked up, never made, so one not yet set up for drawing returns false;
// out is emptied first and stays empty on failure.
bool GlRenderer::ReadRenderTarget(const Texture& target, Image& out) {
  out = Image{};
  if (!ready_ || !target.IsRenderTarget()) return false;
  const GlRenderTarget* t = cache_.FindTarget(target);
  if (t == nullptr) return false;
  out.width = t->width;
  out.height = t->height;
  out.rgba.resize(static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4u);
  glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL returns the bottom row first, while images are stored top row first.
  out.FlipRows();
  return true;
}

void GlRenderer::ReportGlErrors(const char* where) {
  // Each glGetError call returns and clears one flag, so the loop runs until none is left; an old
  // error would otherwise be blamed on a later place.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    // A broken driver could report every frame; the log keeps the first few.
    if (reportedErrors_ < kMaxReportedGlErrors) {
      Log::Error("GL error {:#x} during the {}", e, where);
    }
    ++reportedErrors_;
  }
}

}  // namespace platform
