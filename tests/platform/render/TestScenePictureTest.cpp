// The test scene rendered offscreen and checked with tolerances: sky colours at the top and
// bottom, the lit body in the middle, its fat shape widening it, and the crumbs on top.
#include "GlTestWindow.h"
#include "TestScene.h"

#include "platform/engine/Log.h"
#include "platform/render/PngCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace gobble_test {
namespace {

using namespace platform;

Image Draw(GlTestWindow& w, const TestScene& scene) {
  w.renderer->BeginFrame(w.window->Output());
  w.renderer->Render(scene.camera, scene.Build());
  w.renderer->EndFrame();
  Image image;
  EXPECT_TRUE(w.window->ReadPixels(image));
  w.window->Swap();
  return image;
}

// Body pixels along one row: those far from the sky colour of that row.
int BodyWidth(const Image& image, int y) {
  const glm::vec4 skyHere = PixelColor(image, 2, y);
  int count = 0;
  for (int x = 0; x < image.width; ++x)
    if (ColorDistance(PixelColor(image, x, y), skyHere) > 0.15f) ++count;
  return count;
}

TEST(TestScenePicture, SkyBodyAndCrumbsLandWhereExpected) {
  GlTestWindow w;
  GOBBLE_REQUIRE_GL(w);
  TestScene scene;
  scene.AdvanceTo(0.5f);
  scene.fatWeight = 40.0f;
  const Image image = Draw(w, scene);
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  ASSERT_TRUE(w.window->SaveScreenshot(PicturePath("test_scene.png")));

  // Sky: top row dark blue, bottom row pale blue, in both corners.
  for (int x : {3, 536}) {
    EXPECT_LT(ColorDistance(PixelColor(image, x, 0), TestScene::kSkyTop), 0.03f) << x;
    EXPECT_LT(ColorDistance(PixelColor(image, x, 959), TestScene::kSkyBottom), 0.03f) << x;
  }
  // Half-way up the sky is half-way between.
  const glm::vec4 mid = (TestScene::kSkyTop + TestScene::kSkyBottom) * 0.5f;
  EXPECT_LT(ColorDistance(PixelColor(image, 3, 480), mid), 0.03f);

  // Body: the centre is the skin colour, lit (brighter than ambient alone would make it) and
  // brighter on the left, where the sun comes from, than on the right.
  const glm::vec4 centre = PixelColor(image, 270, 560);
  EXPECT_GT(ColorDistance(centre, mid), 0.3f);
  EXPECT_GT(centre.r, centre.g);
  EXPECT_GT(centre.g, centre.b);
  EXPECT_GT(centre.r, TestScene::kBodyColor.r * 0.35f + 0.1f);
  const int row = 600;
  int left = 0;
  int right = 539;
  while (left < 539 &&
         ColorDistance(PixelColor(image, left, row), PixelColor(image, 2, row)) < 0.15f)
    ++left;
  while (right > 0 &&
         ColorDistance(PixelColor(image, right, row), PixelColor(image, 2, row)) < 0.15f)
    --right;
  ASSERT_LT(left + 40, right);
  const glm::vec4 litSide = PixelColor(image, left + 15, row);
  const glm::vec4 shadeSide = PixelColor(image, right - 15, row);
  EXPECT_GT(litSide.r + litSide.g, shadeSide.r + shadeSide.g + 0.2f);

  // Crumbs: the region where they burst (upper right of the body) holds many warm pixels
  // that are neither sky nor skin.
  int crumbs = 0;
  for (int y = 150; y < 450; ++y) {
    for (int x = 300; x < 540; ++x) {
      const glm::vec4 c = PixelColor(image, x, y);
      if (c.r > 0.8f && c.b < 0.35f && c.g > 0.15f) ++crumbs;
    }
  }
  EXPECT_GT(crumbs, 400);
}

TEST(TestScenePicture, FatShapeWidensTheBody) {
  GlTestWindow w;
  GOBBLE_REQUIRE_GL(w);
  TestScene scene;
  scene.showParticles = false;
  scene.fatWeight = 0.0f;
  const int plain = BodyWidth(Draw(w, scene), 600);
  scene.fatWeight = 100.0f;
  const Image fatImage = Draw(w, scene);
  const int fat = BodyWidth(fatImage, 600);
  scene.fatWeight = 50.0f;
  const int half = BodyWidth(Draw(w, scene), 600);
  ASSERT_GT(plain, 50);
  // The fat shape scales the body 1.6 times across; half weight lands half-way.
  EXPECT_NEAR(static_cast<float>(fat) / static_cast<float>(plain), 1.6f, 0.12f);
  EXPECT_NEAR(static_cast<float>(half) / static_cast<float>(plain), 1.3f, 0.1f);
  EXPECT_TRUE(SavePng(fatImage, "test_scene_fat.png"));
}

}  // namespace
}  // namespace gobble_test
