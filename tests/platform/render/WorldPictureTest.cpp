// A scene file drawn offscreen through the WorldRenderer and the GL renderer: the sky gradient,
// a lit body blending from its thin to its fat shape, an arm raised by a rotate tween, a burst
// of crumbs, and the main camera placed by a virtual camera. Checked by numbers and against
// the reference picture, with tolerances.
#include "GlTestWindow.h"

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/EulerAngles.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/TransformTweens.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldRenderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace gobble_test {
namespace {

using namespace platform;

const glm::vec4 kSkyTop{0.0f, 0.08f, 0.37f, 1.0f};
const glm::vec4 kSkyBottom{0.69f, 0.91f, 1.0f, 1.0f};

class WorldPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::StartCapture();
    loop.MakeCurrent();
    RegisterRenderComponents(factory);
    auto tree = ObjectTreeLoader(factory).LoadFile(
        "world_scene.json",
        std::string(GOBBLE_SOURCE_DIR) + "/tests/platform/render/fixtures/world_scene.json");
    ASSERT_NE(tree, nullptr);
    scene = scenes.CreateScene("World");
    tree->Instantiate(*scene);
    loop.Hooks().update = [this](float elapsed, float real) {
      system.Update(scenes, elapsed, real);
    };
  }
  void TearDown() override {
    loop.Shutdown();
    Log::StopCapture();
  }

  GameObject& Object(const char* path) {
    GameObject* o = scene->Find(path);
    if (o == nullptr) throw std::runtime_error(std::string("no object ") + path);
    return *o;
  }
  Image Draw(GlTestWindow& w) {
    world.Draw(*w.renderer, scenes, w.window->Output());
    Image image;
    EXPECT_TRUE(w.window->ReadPixels(image));
    w.window->Swap();
    return image;
  }

  FrameLoop loop;
  ComponentFactory factory;
  SceneManager scenes;
  RenderSystem system;
  WorldRenderer world;
  Scene* scene = nullptr;
};

// Pixels along a row that are far from the sky colour at the left edge of that row.
int Width(const Image& image, int y) {
  const glm::vec4 sky = PixelColor(image, 2, y);
  int n = 0;
  for (int x = 0; x < image.width; ++x)
    if (ColorDistance(PixelColor(image, x, y), sky) > 0.15f) ++n;
  return n;
}

bool IsSkin(const Image& image, int x, int y) {
  const glm::vec4 c = PixelColor(image, x, y);
  return c.r > c.g && c.g > c.b && c.r > 0.3f;
}

TEST_F(WorldPicture, TheSceneFileDrawsMorphsTweensParticlesAndSky) {
  GlTestWindow w;
  GOBBLE_REQUIRE_GL(w);
  auto& body = *Object("Body").GetComponent<MeshRenderer>();
  // Over one second: the thin shape undone, the fat shape put on, the arm raised sideways.
  TweenManager& tweens = loop.GetTweens();
  const auto linear = TweenOptions().WithEase(Ease::Linear);
  tweens.To([&body] { return body.GetBlendShapeWeight(0); },
            [&body](float v) { body.SetBlendShapeWeight(0, v); }, 0.0f, 1.0f, linear);
  tweens.To([&body] { return body.GetBlendShapeWeight(1); },
            [&body](float v) { body.SetBlendShapeWeight(1, v); }, 100.0f, 1.0f, linear);
  TransformTweens::RotateLocal(tweens, Object("Body/Shoulder"), QuatFromEuler({0, 0, -90}), 1.0f,
                               linear);

  loop.RunFrame(1.0 / 60.0);
  const Image start = Draw(w);
  ASSERT_EQ(start.width, 540);
  EXPECT_TRUE(SavePng(start, "world_start.png"));
  for (int i = 0; i < 29; ++i) loop.RunFrame(1.0 / 60.0);
  const Image middle = Draw(w);
  EXPECT_TRUE(SavePng(middle, "world_middle.png"));
  for (int i = 0; i < 40; ++i) loop.RunFrame(1.0 / 60.0);
  const Image end = Draw(w);
  EXPECT_TRUE(SavePng(end, "world_end.png"));
  for (const auto& line : Log::Captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;

  // The sky: dark blue at the top, pale blue at the bottom, in both corners.
  for (const Image* image : {&start, &end}) {
    for (int x : {3, 536}) {
      EXPECT_LT(ColorDistance(PixelColor(*image, x, 0), kSkyTop), 0.03f) << x;
      EXPECT_LT(ColorDistance(PixelColor(*image, x, 959), kSkyBottom), 0.03f) << x;
    }
  }

  // The body, framed by the virtual camera in the middle of the picture, widens from the thin
  // shape (0.7 of its width) through half of each (1.15) to the fat one (1.6).
  const int row = 650;
  const float thin = static_cast<float>(Width(start, row));
  const float half = static_cast<float>(Width(middle, row));
  const float fat = static_cast<float>(Width(end, row));
  ASSERT_GT(thin, 60.0f);
  EXPECT_NEAR(fat / thin, 1.6f / 0.7f, 0.15f);
  EXPECT_NEAR(half / thin, 1.15f / 0.7f, 0.12f);
  EXPECT_TRUE(IsSkin(end, 270, 560));
  // Lit from the upper left: the left flank is brighter than the right one (on the first
  // picture, before the crumbs spread over the right flank).
  int left = 0;
  while (left < 539 && !IsSkin(start, left, row)) ++left;
  int right = 539;
  while (right > 0 && !IsSkin(start, right, row)) --right;
  ASSERT_LT(left + 40, right);
  const glm::vec4 lit = PixelColor(start, left + 15, row);
  const glm::vec4 shade = PixelColor(start, right - 15, row);
  EXPECT_GT(lit.r + lit.g, shade.r + shade.g + 0.2f);

  // The arm hangs beside the thin body at first and points out to the left at the end.
  EXPECT_TRUE(IsSkin(start, 155, 557));
  EXPECT_FALSE(IsSkin(start, 65, 467));
  EXPECT_TRUE(IsSkin(end, 65, 467));

  // The crumbs burst at the upper right in warm colours.
  int crumbs = 0;
  for (int y = 150; y < 450; ++y) {
    for (int x = 300; x < 540; ++x) {
      const glm::vec4 c = PixelColor(end, x, y);
      if (c.r > 0.8f && c.b < 0.35f && c.g > 0.15f) ++crumbs;
    }
  }
  EXPECT_GT(crumbs, 400);

  // And the last picture matches the reference, give or take what drivers differ in.
  std::ifstream file(
      std::string(GOBBLE_SOURCE_DIR) + "/tests/platform/render/fixtures/world_end.png",
      std::ios::binary | std::ios::ate);
  ASSERT_TRUE(file.good());
  std::string bytes(static_cast<size_t>(file.tellg()), '\0');
  file.seekg(0);
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Image reference;
  std::string error;
  ASSERT_TRUE(PngCodec::Decode(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
      reference, error))
      << error;
  ASSERT_EQ(reference.width, end.width);
  ASSERT_EQ(reference.height, end.height);
  int differing = 0;
  for (int y = 0; y < end.height; ++y)
    for (int x = 0; x < end.width; ++x)
      if (ColorDistance(PixelColor(end, x, y), PixelColor(reference, x, y)) > 0.1f) ++differing;
  EXPECT_LT(differing, end.width * end.height / 100);  // under 1 % of the pixels
}

}  // namespace
}  // namespace gobble_test
