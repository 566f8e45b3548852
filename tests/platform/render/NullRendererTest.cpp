// What gets drawn, as the null renderer records it: layers, material slots, draw order,
// weights, clears, the sky and its per-scene copy.
#include "platform/render/MeshPrimitives.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SkyMaterial.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

using namespace platform;

// Builds small scenes, renders them without a GPU and checks what the renderer recorded about each
// view. Mesh draws share one cube cut into three index ranges, and the material names tell the
// recorded draws apart. The fixture's Draw runs one whole frame and returns the draw list of the
// last view, so a change to the scene or camera shows only after another Draw. Renderer and camera
// belong to the fixture, so a camera setting made early in a test still holds in its later steps.
std::shared_ptr<Mesh> ThreePartMesh() {
  // Each range below is a first index and an index count: 12 indices make 4 triangles, and the
  // three ranges cover all 36 indices of the cube.
  MeshData data = MeshPrimitives::Cube();
  // Split the cube's 12 triangles into three sub-meshes.
  data.subMeshes = {{0, 12}, {12, 12}, {24, 12}};
  return std::make_shared<Mesh>("Body", std::move(data));
}

std::shared_ptr<Material> Named(const char* name, BlendMode blend = BlendMode::Opaque) {
  auto m = std::make_shared<Material>(ShaderKind::Lit, name);
  m->SetBlend(blend);
  return m;
}

// Only z varies between draws. The sorting test relies on a larger z being farther from the
// default camera.
MeshDraw At(const std::shared_ptr<Mesh>& mesh, std::vector<std::shared_ptr<Material>> materials,
            float z, int layer = 0) {
  MeshDraw d;
  d.mesh = mesh;
  d.materials = std::move(materials);
  d.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, z));
  d.layer = layer;
  return d;
}

class NullRendererTest : public ::testing::Test {
 protected:
  // The result refers into the renderer's own records, so don't hold it across another Draw. Tests
  // that render twice copy the list or read Views().back() again.
  const std::vector<RecordedDraw>& Draw(const RenderScene& scene) {
    RenderOutput out;
    out.framebufferWidth = 540;
    out.framebufferHeight = 960;
    out.view = {0, 0, 540, 960};
    renderer.BeginFrame(out);
    renderer.Render(camera, scene);
    renderer.EndFrame();
    return renderer.Views().back().draws;
  }
  NullRenderer renderer;
  Camera camera;
};

TEST_F(NullRendererTest, SlotsDrawTheirSubMeshesAndEmptySlotsShowMagenta) {
  auto mesh = ThreePartMesh();
  RenderScene scene;
  // Slot i pairs with sub-mesh i. The null slot in the middle must still produce a draw, or C
  // would move up to index 1.
  scene.meshes.push_back(At(mesh, {Named("A"), nullptr, Named("C"), Named("Extra")}, 5));
  const auto& draws = Draw(scene);
  ASSERT_EQ(draws.size(), 3u);  // the fourth slot has no sub-mesh
  EXPECT_EQ(draws[0].material.Name(), "A");
  EXPECT_EQ(draws[1].material.Name(), "Error");
  EXPECT_EQ(draws[1].material.Color(), glm::vec4(1, 0, 1, 1));
  EXPECT_EQ(draws[2].subMesh, 2u);
  // Three draws of 4 triangles each; the magenta one counts too.
  EXPECT_EQ(renderer.Stats().triangles, 12);

  scene.meshes[0].materials = {Named("Only")};  // sub-meshes without a slot are not drawn
  EXPECT_EQ(Draw(scene).size(), 1u);
  scene.meshes[0].materials.clear();  // no slots at all: the first sub-mesh in magenta
  ASSERT_EQ(Draw(scene).size(), 1u);
  EXPECT_EQ(renderer.Views().back().draws[0].material.Name(), "Error");
}

TEST_F(NullRendererTest, CullingMaskHidesLayersTheCameraDoesNotSee) {
  auto mesh = ThreePartMesh();
  RenderScene scene;
  scene.meshes.push_back(At(mesh, {Named("Default")}, 5, 0));
  scene.meshes.push_back(At(mesh, {Named("Hidden")}, 5, 2));
  scene.meshes.push_back(At(mesh, {Named("Ui")}, 5, 5));
  // Layer n is seen when bit n of the mask is set. This mask clears bit 2 only, so layers 0 and 5
  // remain.
  camera.cullingMask = ~(1u << 2);
  // A copy, because the same variable takes the result of the second Draw below.
  auto draws = Draw(scene);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].material.Name(), "Default");
  EXPECT_EQ(draws[1].material.Name(), "Ui");
  camera.cullingMask = 1u << 5;
  draws = Draw(scene);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].layer, 5);
}

TEST_F(NullRendererTest, OpaqueKeepsSceneOrderTransparentGoesFarToNear) {
  auto mesh = ThreePartMesh();
  ParticleSystem crumbs;
  crumbs.Emit(3);
  RenderScene scene;
  // Each mesh here has one material, so only its first sub-mesh is drawn and one mesh gives one
  // record.
  scene.meshes.push_back(At(mesh, {Named("GlassNear", BlendMode::AlphaBlend)}, 2));
  scene.meshes.push_back(At(mesh, {Named("Solid2")}, 9));
  scene.meshes.push_back(At(mesh, {Named("GlassFar", BlendMode::AlphaBlend)}, 20));
  scene.meshes.push_back(At(mesh, {Named("Solid1")}, 1));
  // No material is set, so the record shows the built-in Default-Particle one. At z 10 the crumbs
  // sort between the glass at 20 and the glass at 2.
  ParticleDraw p;
  p.system = &crumbs;
  p.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 10));
  scene.particles.push_back(p);
  ParticleSystem empty;
  scene.particles.push_back(ParticleDraw{&empty, nullptr, glm::mat4(1.0f), 0});  // nothing live

  const auto& draws = Draw(scene);
  // Four meshes and one live particle system; the empty system adds no record.
  ASSERT_EQ(draws.size(), 5u);
  // Solid2 at z 9 comes before Solid1 at z 1 because it was added first; depth plays no part for
  // opaque draws.
  EXPECT_EQ(draws[0].material.Name(), "Solid2");
  EXPECT_EQ(draws[1].material.Name(), "Solid1");
  EXPECT_EQ(draws[2].material.Name(), "GlassFar");
  EXPECT_EQ(draws[3].kind, QueuedDraw::Kind::Particles);
  EXPECT_EQ(draws[3].particleCount, 3u);
  EXPECT_EQ(draws[3].material.Name(), "Default-Particle");
  EXPECT_EQ(draws[4].material.Name(), "GlassNear");
}

TEST_F(NullRendererTest, RecordsWeightsClampedAndMaterialStateAsDrawn) {
  auto mesh = ThreePartMesh();
  auto face = Named("Face");
  face->SetMainTextureOffset({0.5f, 0.0f});
  RenderScene scene;
  MeshDraw d = At(mesh, {face}, 3);
  // 150 is cut to the upper limit of 100. NaN needs care of its own, since std::clamp would hand
  // it back unchanged.
  d.blendWeights = {150.0f, std::nanf("")};
  scene.meshes.push_back(d);
  const auto& draws = Draw(scene);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].blendWeights[0], 100.0f);
  EXPECT_EQ(draws[0].blendWeights[1], 0.0f);
  EXPECT_EQ(draws[0].material.MainTextureOffset(), glm::vec2(0.5f, 0.0f));
  face->SetMainTextureOffset({0.01f, 0.0f});  // the record is a copy taken at draw time
  EXPECT_EQ(renderer.Views().back().draws[0].material.MainTextureOffset(), glm::vec2(0.5f, 0.0f));
}

TEST_F(NullRendererTest, ClearsToTheSkyOrTheBackground) {
  const glm::vec4 bottom(0.69f, 0.91f, 1.0f, 1.0f);
  const glm::vec4 top(0.0f, 0.08f, 0.37f, 1.0f);
  RenderScene scene;
  // This first step relies on the camera's default clear flags asking for the sky.
  scene.skybox = SkyMaterial::Create(bottom, top);
  Draw(scene);
  EXPECT_TRUE(renderer.Views().back().skyDrawn);
  EXPECT_EQ(renderer.Views().back().skyBottom, bottom);
  EXPECT_EQ(renderer.Views().back().skyTop, top);

  // The sky is still in the scene, so the flag alone must keep it from being drawn.
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.backgroundColor = glm::vec4(0, 0, 0, 1);
  Draw(scene);
  EXPECT_FALSE(renderer.Views().back().skyDrawn);
  EXPECT_TRUE(renderer.Views().back().colorCleared);
  EXPECT_EQ(renderer.Views().back().clearColor, glm::vec4(0, 0, 0, 1));

  camera.clearFlags = CameraClearFlags::Skybox;  // no sky in the scene: the background colour
  scene.skybox = nullptr;
  Draw(scene);
  EXPECT_TRUE(renderer.Views().back().colorCleared);
}

TEST_F(NullRendererTest, SkyCopyIsIndependentOfItsSource) {
  auto shared = SkyMaterial::Create({1, 1, 1, 1}, {0, 0, 1, 1});
  shared->SetFloat("_Exposure", 1.3f);
  auto copy = SkyMaterial::CopyOf(*shared);
  EXPECT_EQ(copy->Shader(), ShaderKind::Sky);
  EXPECT_EQ(copy->GetFloat("_Exposure"), 1.3f);
  // If both materials shared their values, this write would also turn the source's top colour red.
  copy->SetColor(SkyMaterial::kTopColor, {1, 0, 0, 1});
  EXPECT_EQ(SkyMaterial::Top(*shared), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(SkyMaterial::Top(*copy), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(SkyMaterial::Bottom(*copy), glm::vec4(1, 1, 1, 1));
}

TEST_F(NullRendererTest, CameraViewportsMapIntoTheViewOrTheirTarget) {
  camera.viewportRect = {0.5f, 0.0f, 0.5f, 0.5f};
  // The rect holds fractions of the view: x is 10 + 0.5 * 540 = 280 and the width 0.5 * 540 = 270.
  // The view's own offset is added.
  EXPECT_EQ(RenderQueue::ViewportFor(camera, {10, 20, 540, 960}), (PixelRect{280, 20, 270, 480}));
  camera.targetTexture = Texture::CreateRenderTarget("Rt", 200, 100);
  // With a target texture its 200 x 100 size replaces the view and the 10, 20 offset no longer
  // counts: x is 100 and the size 100 x 50.
  EXPECT_EQ(RenderQueue::ViewportFor(camera, {10, 20, 540, 960}), (PixelRect{100, 0, 100, 50}));
  camera.viewportRect = {2.0f, 0.0f, 1.0f, 1.0f};  // off the target: still one pixel
  EXPECT_EQ(RenderQueue::ViewportFor(camera, {0, 0, 540, 960}).width, 1);
  // The camera still holds its target texture. A scene with nothing in it is enough, as a view is
  // recorded even without draws.
  Draw(RenderScene{});
  EXPECT_TRUE(renderer.Views().back().toTexture);
}

}  // namespace
