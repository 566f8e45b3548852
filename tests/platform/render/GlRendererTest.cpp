// The GL renderer on real pixels: both shader dialects agree, textures keep their orientation
// and offsets, render targets can be drawn into and sampled, fog and bad assets show.
#include "GlTestWindow.h"
#include "TestScene.h"

#include "platform/engine/Log.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/SkyMaterial.h"
#include "platform/render/TextureLoader.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace gobble_test {
namespace {

using namespace platform;

const glm::vec4 kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1), kWhite(1, 1, 1, 1);
const glm::vec4 kMagenta(1, 0, 1, 1), kBlack(0, 0, 0, 1);

// Draws one view and hands back its pixels. The read comes after EndFrame, when the view is
// complete, and before Swap, because GL leaves the back buffer undefined once it has been swapped.
// A failed read is only an EXPECT, so the test carries on with whatever the image holds.
Image Frame(GlTestWindow& w, const Camera& camera, const RenderScene& scene) {
  w.renderer->BeginFrame(w.window->Output());
  w.renderer->Render(camera, scene);
  w.renderer->EndFrame();
  Image image;
  EXPECT_TRUE(w.window->ReadPixels(image));
  w.window->Swap();
  return image;
}

// An orthographic camera whose view is exactly the quad FullScreenQuad makes (540 x 960).
Camera FlatCamera() {
  Camera c;
  c.orthographic = true;
  // Half the height of the view: it spans y from -1 to 1, and at 540 x 960 the width is 2 * 540 /
  // 960 = 1.125 units, the size FullScreenQuad passes to Quad. Change one and the other must
  // follow, or the pixel positions in the tests no longer match the texture.
  c.orthographicSize = 1.0f;
  c.position = {0, 0, -5};
  c.clearFlags = CameraClearFlags::SolidColor;
  c.backgroundColor = kBlack;
  return c;
}

MeshDraw FullScreenQuad(std::shared_ptr<Material> material) {
  MeshDraw d;
  d.mesh = std::make_shared<Mesh>("Quad", MeshPrimitives::Quad(2.0f * 540.0f / 960.0f, 2.0f));
  d.materials = {std::move(material)};
  return d;
}

// 2 x 2 picture: red top-left, green top-right, blue bottom-left, white bottom-right.
std::shared_ptr<Texture> Quadrants() {
  Image image;
  image.width = 2;
  image.height = 2;
  // Rows run from the top down: the first eight bytes are the red and green texels, the last eight
  // the blue and white ones.
  image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  auto t = Texture::FromImage("Quadrants", std::move(image));
  // Nearest keeps each quadrant one flat colour. Linear filtering would mix neighbouring texels
  // over much of the quad and spoil the exact colour checks.
  t->SetFilter(TextureFilter::Nearest);
  return t;
}

// Each API gets its own scope, so the first window and renderer are destroyed before the second
// pair is made. Only the images and the esIsEs flag outlive them. Both scenes are advanced to the
// same 0.5, so that differences come from the drawing and not from the animation.
TEST(GlRenderer, EsShadersDrawTheSamePictureAsDesktopGl) {
  Image desktop;
  Image es;
  bool esIsEs = false;
  {
    GlTestWindow w(GlApi::DesktopOnly);
    GOBBLE_REQUIRE_GL(w);
    EXPECT_FALSE(w.renderer->IsEs());
    TestScene scene;
    scene.AdvanceTo(0.5f);
    desktop = Frame(w, scene.camera, scene.Build());
  }
  {
    GlTestWindow w(GlApi::EsOnly);
    GOBBLE_REQUIRE_GL(w);
    esIsEs = w.renderer->IsEs();
    TestScene scene;
    scene.AdvanceTo(0.5f);
    es = Frame(w, scene.camera, scene.Build());
    EXPECT_TRUE(SavePng(es, "test_scene_es.png"));
  }
  EXPECT_TRUE(esIsEs);
  // An ASSERT, since the loop below indexes the ES image with the desktop image's size.
  ASSERT_EQ(desktop.rgba.size(), es.rgba.size());
  size_t off = 0;
  double total = 0.0;
  for (size_t i = 0; i < desktop.rgba.size(); i += 4) {
    // The largest difference among red, green and blue, in steps of 0 to 255; alpha is left out.
    // One channel more than 12 steps away is enough to count the pixel as off.
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) {
      const int d = std::abs(int{desktop.rgba[i + c]} - int{es.rgba[i + c]});
      worst = std::max(worst, d);
      total += d;
    }
    if (worst > 12) ++off;
  }
  const size_t pixels = desktop.rgba.size() / 4;
  // Two limits, because each misses something: the mean over all channels must stay below one
  // step, which a small but badly wrong patch could still pass, and fewer than one pixel in a
  // hundred may be off. For 540 x 960 that is fewer than 5184 of 518400.
  EXPECT_LT(total / static_cast<double>(pixels * 3), 1.0);
  EXPECT_LT(off, pixels / 100);
}

TEST(GlRenderer, TexturesKeepTheirOrientationAndOffsetsPickACell) {
  GlTestWindow w;
  GOBBLE_REQUIRE_GL(w);
  auto material = std::make_shared<Material>(ShaderKind::Unlit, "Cells");
  material->SetMainTexture(Quadrants());
  RenderScene scene;
  scene.meshes.push_back(FullScreenQuad(material));
  Image image = Frame(w, FlatCamera(), scene);
  // The samples are the centres of the quadrants: 135 and 405 are a quarter and three quarters of
  // 540, 240 and 720 the same of 960. Image rows count from the top.
  EXPECT_LT(ColorDistance(PixelColor(image, 135, 240), kRed), 0.02f);    // top-left
  EXPECT_LT(ColorDistance(PixelColor(image, 405, 240), kGreen), 0.02f);  // top-right
  EXPECT_LT(ColorDistance(PixelColor(image, 135, 720), kBlue), 0.02f);   // bottom-left
  EXPECT_LT(ColorDistance(PixelColor(image, 405, 720), kWhite), 0.02f);  // bottom-right

  // A two-cell texture switched by offset, as a face texture is during a bite.
  material->SetMainTextureScale({0.5f, 1.0f});
  // With scale 0.5 and offset 0.5, u runs from 0.5 to 1, so the whole quad shows the right column.
  // At x = 100, u is 0.5 + 0.5 * 100 / 540 = 0.59: green in the top half, and white below. The
  // scene shares the material, so the change needs no new draw.
  material->SetMainTextureOffset({0.5f, 0.0f});
  image = Frame(w, FlatCamera(), scene);
  EXPECT_LT(ColorDistance(PixelColor(image, 100, 240), kGreen), 0.02f);
  EXPECT_LT(ColorDistance(PixelColor(image, 440, 720), kWhite), 0.02f);
  // Now u runs from 0.01 to 0.51. At x = 440 it is about 0.42, still in the left column, so the
  // top half is red where it was green before.
  material->SetMainTextureOffset({0.01f, 0.0f});
  material->SetColor({1, 1, 1, 1});
  image = Frame(w, FlatCamera(), scene);
  EXPECT_LT(ColorDistance(PixelColor(image, 440, 240), kRed), 0.02f);
}

TEST(GlRenderer, RenderTargetIsDrawnIntoAndCanBeSampled) {
  GlTestWindow w;
  GOBBLE_REQUIRE_GL(w);
  auto target = Texture::CreateRenderTarget("Portrait", 64, 64);
  Camera portrait;
  portrait.position = {0, 0, -4};
  portrait.clearFlags = CameraClearFlags::SolidColor;
  portrait.backgroundColor = kGreen;
  portrait.targetTexture = target;
  RenderScene inside;
  auto red = std::make_shared<Material>(ShaderKind::Unlit, "Red");
  red->SetColor(kRed);
  MeshDraw cube;
  cube.mesh = std::make_shared<Mesh>("Cube", MeshPrimitives::Cube(1.0f));
  cube.materials = {red};
  cube.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0));  // upper half of the view
  inside.meshes.push_back(cube);

  auto shown = std::make_shared<Material>(ShaderKind::Unlit, "Shown");
  shown->SetMainTexture(target);
  RenderScene screen;
  screen.meshes.push_back(FullScreenQuad(shown));

  w.renderer->BeginFrame(w.window->Output());
  // The portrait has to be drawn before the screen view that samples its target, or the quad would
  // show a target that has not been filled yet.
  w.renderer->Render(portrait, inside);
  w.renderer->Render(FlatCamera(), screen);
  w.renderer->EndFrame();
  Image onScreen;
  ASSERT_TRUE(w.window->ReadPixels(onScreen));
  Image rt;
  ASSERT_TRUE(w.renderer->ReadRenderTarget(*target, rt));
  ASSERT_EQ(rt.width, 64);
  EXPECT_LT(ColorDistance(PixelColor(rt, 32, 20), kRed), 0.02f);  // cube above the middle
  EXPECT_LT(ColorDistance(PixelColor(rt, 32, 50), kGreen), 0.02f);
  EXPECT_LT(ColorDistance(PixelColor(rt, 2, 2), kGreen), 0.02f);
  // The quad stretches the 64 rows over 960, so target rows 20 and 50 land on screen rows 300 and
  // 750. Red above green in both readings shows that sampling a target does not turn it upside
  // down.
  EXPECT_LT(ColorDistance(PixelColor(onScreen, 270, 960 * 20 / 64), kRed), 0.05f);
  EXPECT_LT(ColorDistance(PixelColor(onScreen, 270, 960 * 50 / 64), kGreen), 0.05f);
  EXPECT_EQ(w.renderer->Stats().views, 2);
  Image notTarget;
  // An ordinary texture is refused with false, not read back.
  EXPECT_FALSE(w.renderer->ReadRenderTarget(*Quadrants(), notTarget));
}

TEST(GlRenderer, FogHidesFarThingsInItsColour) {
  GlTestWindow w;
  GOBBLE_REQUIRE_GL(w);
  auto white = std::make_shared<Material>(ShaderKind::Unlit, "White");
  RenderScene scene;
  MeshDraw near;
  near.mesh = std::make_shared<Mesh>("Cube", MeshPrimitives::Cube(1.0f));
  near.materials = {white};
  near.world = glm::translate(glm::mat4(1.0f), glm::vec3(-0.8f, 0, 0));
  MeshDraw far = near;
  // The scale is applied first and the translation after it, so the cube grows to 15 units about
  // its own centre and stays at (12, 0, 60). The other order would multiply the position by 15 as
  // well.
  far.world = glm::translate(glm::mat4(1.0f), glm::vec3(12.0f, 0, 60.0f)) *
              glm::scale(glm::mat4(1.0f), glm::vec3(15.0f));
  scene.meshes = {near, far};
  scene.lighting.fog.enabled = true;
  scene.lighting.fog.color = {0.44f, 0.84f, 1.0f, 1.0f};  // a theme's "#70D6FF"
  scene.lighting.fog.density = 0.05f;
  Camera cam;
  cam.position = {0, 0, -5};
  cam.clearFlags = CameraClearFlags::SolidColor;
  cam.backgroundColor = kBlack;
  const Image image = Frame(w, cam, scene);
  const glm::vec4 nearPixel = PixelColor(image, 200, 480);
  // The cube is white and the fog's red is 0.44, so red falls from 1 toward 0.44 as fog thickens.
  // Red is therefore the channel that tells most.
  EXPECT_GT(nearPixel.r, 0.9f);  // 5 units away: almost no fog
  // Screen y counts from the bottom and image rows from the top, hence 960 minus y. The background
  // is black, so finding the fog colour here also proves that the far cube was drawn.
  const glm::vec3 farScreen = cam.WorldToScreenPoint({12.0f, 0, 60.0f}, {540, 960});
  const glm::vec4 farPixel =
      PixelColor(image, static_cast<int>(farScreen.x), 960 - static_cast<int>(farScreen.y));
  EXPECT_LT(ColorDistance(farPixel, scene.lighting.fog.color), 0.05f);
}

// The sky is drawn after the opaque draws, at the far plane: it must still show only where
// nothing opaque is, and blended draws must still blend over it.
TEST(GlRenderer, SkyShowsWhereNothingOpaqueIsAndUnderBlendedDraws) {
  GlTestWindow w;
  GOBBLE_REQUIRE_GL(w);
  RenderScene scene;
  // Both sky colours are the same blue, so the expected value does not depend on where in the sky
  // a pixel lies.
  scene.skybox = SkyMaterial::Create(kBlue, kBlue);
  auto white = std::make_shared<Material>(ShaderKind::Unlit, "White");
  auto glass = std::make_shared<Material>(ShaderKind::Unlit, "Glass");
  glass->SetColor(glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
  glass->SetBlend(BlendMode::AlphaBlend);
  MeshDraw cube;
  cube.mesh = std::make_shared<Mesh>("Cube", MeshPrimitives::Cube(1.0f));
  cube.materials = {white};
  cube.world = glm::translate(glm::mat4(1.0f), glm::vec3(-0.8f, 0, 0));
  MeshDraw pane = cube;
  pane.materials = {glass};
  pane.world = glm::translate(glm::mat4(1.0f), glm::vec3(0.8f, 0, 0));
  scene.meshes = {pane, cube};  // the blended one listed first: the queue orders them
  Camera cam;
  cam.position = {0, 0, -5};
  cam.clearFlags = CameraClearFlags::Skybox;
  const Image image = Frame(w, cam, scene);
  auto at = [&](const glm::vec3& world) {
    const glm::vec3 p = cam.WorldToScreenPoint(world, {540, 960});
    return PixelColor(image, static_cast<int>(p.x), 960 - static_cast<int>(p.y));
  };
  EXPECT_LT(ColorDistance(at({-0.8f, 0, 0}), kWhite), 0.02f);
  // One half-transparent red layer over blue gives 0.5 red and 0.5 blue. A second layer, such as
  // the cube's far side, would give 0.75 and 0.25, and a pane blended before the sky was there
  // would lack the blue.
  EXPECT_LT(ColorDistance(at({0.8f, 0, 0}), glm::vec4(0.5f, 0.0f, 0.5f, 1.0f)), 0.03f);
  EXPECT_LT(ColorDistance(PixelColor(image, 270, 60), kBlue), 0.02f);
}

TEST(GlRenderer, InvalidMeshShowsThePlaceholderWithOneError) {
  GlTestWindow w;
  GOBBLE_REQUIRE_GL(w);
  MeshData broken = MeshPrimitives::Cube(1.0f);
  // The cube has 24 vertices, so 9999 points far past the last one.
  broken.indices[4] = 9999;
  auto white = std::make_shared<Material>(ShaderKind::Unlit, "White");
  RenderScene scene;
  MeshDraw d;
  d.mesh = std::make_shared<Mesh>("Meshes/Broken.json", broken);
  d.materials = {white, white};
  scene.meshes.push_back(d);
  Camera cam;
  cam.position = {0, 0, -3};
  // Capture starts after the window is made, so messages from creating the context are not
  // counted.
  Log::StartCapture();
  Image image = Frame(w, cam, scene);
  // The same scene is drawn a second time so that an error repeated on each frame would be counted
  // twice and fail the check for one.
  image = Frame(w, cam, scene);
  const auto lines = Log::StopCapture();
  EXPECT_LT(ColorDistance(PixelColor(image, 270, 480), kMagenta), 0.02f);
  int errors = 0;
  for (const auto& l : lines) {
    if (l.level != LogLevel::Error) continue;
    ++errors;
    EXPECT_NE(l.text.find("Mesh 'Meshes/Broken.json'"), std::string::npos) << l.text;
  }
  EXPECT_EQ(errors, 1);
}

TEST(GlRenderer, MissingTextureShowsTheChecker) {
  GlTestWindow w;
  GOBBLE_REQUIRE_GL(w);
  Log::StartCapture();
  auto material = std::make_shared<Material>(ShaderKind::Unlit, "Face");
  material->SetMainTexture(TextureLoader::Missing("Textures/Face.png", "no such file"));
  Log::StopCapture();
  RenderScene scene;
  scene.meshes.push_back(FullScreenQuad(material));
  const Image image = Frame(w, FlatCamera(), scene);
  // Magenta is the count that proves the quad was drawn, since FlatCamera clears to black.
  size_t magenta = 0;
  size_t black = 0;
  for (int y = 0; y < image.height; y += 7) {
    for (int x = 0; x < image.width; x += 7) {
      const glm::vec4 c = PixelColor(image, x, y);
      magenta += ColorDistance(c, kMagenta) < 0.05f ? 1 : 0;
      black += ColorDistance(c, kBlack) < 0.05f ? 1 : 0;
    }
  }
  // Adding 6 before dividing rounds up, to match loops that start at 0: 78 columns and 138 rows
  // for 540 x 960, 10764 samples. Each colour must exceed 4305 of them, a little under an even
  // half, which leaves room for pixels on the edges between squares.
  const size_t samples = static_cast<size_t>((image.width + 6) / 7) * ((image.height + 6) / 7);
  EXPECT_GT(magenta, samples * 2 / 5);
  EXPECT_GT(black, samples * 2 / 5);
}

}  // namespace
}  // namespace gobble_test
