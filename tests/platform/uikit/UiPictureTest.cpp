// The UI drawn offscreen through the GL renderer: a canvas loaded from a layout file with
// images from an atlas, filled images, English and Chinese texts with outlines, a button, a
// raw image and a scrolled list, checked by colour at known places with a tolerance.
#include "GlTestWindow.h"
#include "UiTestSupport.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/uikit/RawImage.h"
#include "platform/uikit/ScrollRect.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiText.h"
#include "platform/uikit/VirtualList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace gobble_test {
namespace {

using namespace platform;

constexpr float kScale = 0.75f;  // 540 x 960 pixels for the 720 x 1280 design

// The pixel of the read-back picture (rows top-down) at a design point (from the top-left).
glm::vec4 At(const Image& image, float x, float y) {
  return PixelColor(image, static_cast<int>(x * kScale), static_cast<int>(y * kScale));
}

// Pixels in a design rectangle whose colour is within `tolerance` of `color`.
int Count(const Image& image, float x, float y, float w, float h, glm::vec4 color,
          float tolerance) {
  int n = 0;
  for (int py = static_cast<int>(y * kScale); py < static_cast<int>((y + h) * kScale); ++py)
    for (int px = static_cast<int>(x * kScale); px < static_cast<int>((x + w) * kScale); ++px)
      if (ColorDistance(PixelColor(image, px, py), color) < tolerance) ++n;
  return n;
}

struct PictureScene {
  UiFixture f{540, 960, true};
  ObjectTreeLoader loader{f.factory};
  std::shared_ptr<const ObjectTree> cell;
  GameObject* root = nullptr;

  PictureScene() {
    const std::string dir = std::string(GOBBLE_SOURCE_DIR) + "/tests/platform/uikit/fixtures/";
    auto layout = loader.LoadFile("picture_canvas.json", dir + "picture_canvas.json");
    cell = loader.LoadFile("list_cell.json", dir + "list_cell.json");
    if (!layout || !cell) return;
    f.canvas->Destroy();  // the layout brings its own canvas
    root = layout->Instantiate(*f.scene);

    Image stripes;
    stripes.width = 2;
    stripes.height = 1;
    stripes.rgba = {250, 30, 30, 255, 30, 30, 250, 255};
    auto texture = Texture::FromImage("stripes", stripes);
    texture->SetFilter(TextureFilter::Nearest);
    Comp<RawImage>(root->Find("Raw")).texture = texture;

    VirtualListSource source;
    source.cellCount = [] { return 30; };
    source.cellSize = [](int) { return 90.0f; };
    source.cellView = [this](VirtualList& list, int index) {
      GameObject* c = list.DequeueCell();
      if (c == nullptr) c = cell->Instantiate(*list.Content());
      if (c == nullptr) return c;
      Comp<UiImage>(c).color =
          index % 2 == 0 ? glm::vec4(1.0f, 0.95f, 0.85f, 1) : glm::vec4(0.8f, 0.9f, 1.0f, 1);
      Comp<UiText>(c->Find("Label")).text = fmt::format("Row {} 第{}行", index, index);
      return c;
    };
    Comp<VirtualList>(root->Find("List")).SetSource(source);
  }
};

// Draws the scene, scrolled by two and a half rows, and reads the picture back; no Error may be
// logged on the way.
Image DrawPicture(GlTestWindow& w) {
  Image image;
  Log::StartCapture();
  PictureScene s;
  if (s.root == nullptr) {
    ADD_FAILURE() << "the fixtures did not load";
    Log::StopCapture();
    return image;
  }
  s.f.ui.SetOutput(w.window->Output());
  s.f.Frame();
  EXPECT_TRUE(Comp<ScrollRect>(s.root->Find("List")).ScrollBy({0, 250}));
  s.f.Frame();
  s.f.Frame();
  w.renderer->BeginFrame(w.window->Output());
  s.f.ui.Draw(*w.renderer);
  w.renderer->EndFrame();
  EXPECT_TRUE(w.window->ReadPixels(image));
  w.window->Swap();
  for (const LogLine& l : Log::StopCapture()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
  return image;
}

TEST(UiPicture, CanvasWithImagesTextsButtonAndScrolledList) {
  GlTestWindow w;
  GOBBLE_REQUIRE_GL(w);
  const Image image = DrawPicture(w);
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  ASSERT_TRUE(SavePng(image, "ui_canvas.png"));

  const glm::vec4 background(0.15f, 0.2f, 0.35f, 1);
  const glm::vec4 red(230 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1);
  const glm::vec4 green(40 / 255.0f, 200 / 255.0f, 60 / 255.0f, 1);
  const glm::vec4 orange(1.0f, 0.55f, 0.1f, 1);
  const glm::vec4 grey(0.4f, 0.4f, 0.4f, 1);
  const float tol = 0.04f;
  EXPECT_LT(ColorDistance(At(image, 700, 600), background), tol);
  EXPECT_LT(ColorDistance(At(image, 100, 290), red), tol);  // sprites from the atlas
  EXPECT_LT(ColorDistance(At(image, 260, 290), green), tol);
  EXPECT_LT(ColorDistance(At(image, 400, 250), orange), tol);  // the bar's filled 60 %
  EXPECT_LT(ColorDistance(At(image, 640, 250), grey), tol);    // and its empty rest
  // The radial fill from the top, clockwise, three quarters: the top-left quarter is empty.
  EXPECT_LT(ColorDistance(At(image, 450, 390), green), tol);
  EXPECT_LT(ColorDistance(At(image, 390, 390), green), tol);
  EXPECT_LT(ColorDistance(At(image, 390, 330), background), tol);
  // The vertical fill covers its lower half.
  EXPECT_LT(ColorDistance(At(image, 550, 400), glm::vec4(0.9f, 0.2f, 0.8f, 1)), tol);
  EXPECT_LT(ColorDistance(At(image, 550, 320), background), tol);
  // The raw image shows its texture's two texels.
  EXPECT_LT(ColorDistance(At(image, 380, 470), glm::vec4(250, 30, 30, 255) / 255.0f), tol);
  EXPECT_LT(ColorDistance(At(image, 460, 470), glm::vec4(30, 30, 250, 255) / 255.0f), tol);

  // Texts: white title letters with black outline pixels around them; yellow Chinese letters
  // with their dark outline; the button's label over its green.
  EXPECT_GT(Count(image, 0, 40, 720, 80, glm::vec4(1, 1, 1, 1), 0.1f), 800);
  EXPECT_GT(Count(image, 0, 40, 720, 80, glm::vec4(0, 0, 0, 1), 0.1f), 800);
  EXPECT_GT(Count(image, 0, 130, 720, 70, glm::vec4(1, 0.85f, 0.2f, 1), 0.1f), 800);
  EXPECT_GT(Count(image, 0, 130, 720, 70, glm::vec4(0.35f, 0.1f, 0, 1), 0.1f), 300);
  EXPECT_GT(Count(image, 40, 400, 280, 100, glm::vec4(0.2f, 0.7f, 0.3f, 1), 0.05f), 5000);
  EXPECT_GT(Count(image, 40, 400, 280, 100, glm::vec4(1, 1, 1, 1), 0.1f), 200);
  // The missing character is drawn as a box: a white outline next to "Box:".
  EXPECT_GT(Count(image, 600, 440, 100, 60, glm::vec4(1, 1, 1, 1), 0.1f), 40);

  // The list: clipped to its 640 x 640 rectangle from y 560, scrolled 250 units, so its top
  // shows row 2's lower part (rows are 90 tall every 100, starting 10 down).
  const glm::vec4 even(1.0f, 0.95f, 0.85f, 1);
  const glm::vec4 odd(0.8f, 0.9f, 1.0f, 1);
  const glm::vec4 listBack(0.85f, 0.85f, 0.8f, 1);
  // Row 2 ends 10 + 2 * 100 + 90 - 250 = 50 units below the list's top; row 3 starts at 60.
  EXPECT_LT(ColorDistance(At(image, 600, 560 + 20), even), tol);
  EXPECT_LT(ColorDistance(At(image, 600, 560 + 55), listBack), tol);
  EXPECT_LT(ColorDistance(At(image, 600, 560 + 100), odd), tol);
  // Nothing of the list spills below it.
  EXPECT_LT(ColorDistance(At(image, 600, 1210), background), tol);
  EXPECT_LT(ColorDistance(At(image, 300, 1250), background), tol);
  // Row labels are dark text on the cells.
  EXPECT_GT(Count(image, 100, 620, 400, 80, glm::vec4(0.1f, 0.1f, 0.1f, 1), 0.15f), 200);
}

TEST(UiPicture, AnEsContextDrawsTheSamePicture) {
  Image desktop;
  Image es;
  {
    GlTestWindow w(GlApi::DesktopOnly);
    GOBBLE_REQUIRE_GL(w);
    desktop = DrawPicture(w);
  }
  {
    GlTestWindow w(GlApi::EsOnly);
    GOBBLE_REQUIRE_GL(w);
    ASSERT_TRUE(w.renderer->IsEs());
    es = DrawPicture(w);
    EXPECT_TRUE(SavePng(es, "ui_canvas_es.png"));
  }
  ASSERT_EQ(desktop.rgba.size(), es.rgba.size());
  ASSERT_FALSE(desktop.rgba.empty());
  size_t off = 0;
  for (size_t i = 0; i < desktop.rgba.size(); i += 4) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c)
      worst = std::max(worst, std::abs(int{desktop.rgba[i + c]} - int{es.rgba[i + c]}));
    if (worst > 12) ++off;
  }
  EXPECT_LT(off, desktop.rgba.size() / 4 / 200);
}

}  // namespace
}  // namespace gobble_test
