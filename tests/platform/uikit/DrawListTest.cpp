// The draw list: batching by texture and clip, skipped quads, and the filled-image shapes the
// UI renderer emits.
#include "UiTestSupport.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystemComponent.h"
#include "platform/render/UiDrawList.h"
#include "platform/uikit/RectMask.h"
#include "platform/uikit/UiImage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gobble_test {
namespace {

using namespace platform;

TEST(UiDrawList, MergesQuadsThatShareTextureAndClip) {
  UiDrawList list;
  const auto a = Texture::White();
  const auto b = Texture::Checker("b");
  const PixelRect clip{0, 0, 10, 10};
  const glm::vec4 white(1.0f);
  list.AddQuad(a, {0, 0}, {1, 1}, {0, 0}, {1, 1}, white);
  list.AddQuad(a, {1, 0}, {2, 1}, {0, 0}, {1, 1}, white);
  list.AddQuad(a, {2, 0}, {3, 1}, {0, 0}, {1, 1}, white, &clip);           // new clip: new batch
  list.AddQuad(b, {3, 0}, {4, 1}, {0, 0}, {1, 1}, white, &clip);           // new texture
  list.AddQuad(b, {4, 0}, {5, 1}, {0, 0}, {1, 1}, glm::vec4(1, 1, 1, 0));  // invisible
  list.AddQuad(b, {5, 0}, {5, 1}, {0, 0}, {1, 1}, white);                  // empty
  ASSERT_EQ(list.batches.size(), 3u);
  EXPECT_EQ(list.batches[0].quadCount, 2u);
  EXPECT_TRUE(list.batches[1].clipped);
  EXPECT_EQ(list.batches[2].firstQuad, 3u);
  EXPECT_EQ(list.QuadCount(), 4u);
  EXPECT_EQ(UiDrawList::PackColor({1, 0, 0.5f, 1}), 0xFF8000FFu);
}

// A cover is made of untextured, unclipped, opaque quads spanning the view's width that leave
// no row of it open; everything listed before the cover's lowest quad is hidden.
TEST(UiDrawList, FindsTheQuadsThatCoverTheWholeView) {
  const PixelRect view{0, 0, 100, 200};
  const glm::vec4 opaque(0.2f, 0.4f, 0.6f, 1.0f);
  const glm::vec4 glassy(0.2f, 0.4f, 0.6f, 0.9f);
  struct Band {
    float x0, y0, x1, y1;
    glm::vec4 color;
    bool textured = false;
    bool clipped = false;
  };
  struct Case {
    const char* name;
    std::vector<Band> bands;  // listed after two quads of "world-side" UI
    bool covers;
    uint32_t firstShown;
  };
  const std::vector<Case> cases = {
      {"one quad over all", {{0, 0, 100, 200, opaque}}, true, 2},
      {"bands, touching", {{0, 0, 100, 100, opaque}, {0, 100, 100, 200, opaque}}, true, 2},
      {"bands, out of order and overlapping",
       {{-5, 90, 105, 210, opaque}, {0, -3, 100, 95, opaque}},
       true,
       2},
      {"only the last two bands are needed",
       {{0, 0, 100, 200, opaque}, {0, 0, 100, 120, opaque}, {0, 100, 100, 200, opaque}},
       true,
       3},
      {"a row left open", {{0, 0, 100, 99.5f, opaque}, {0, 100, 100, 200, opaque}}, false, 0},
      {"not the whole width", {{1, 0, 100, 200, opaque}}, false, 0},
      {"see-through", {{0, 0, 100, 200, glassy}}, false, 0},
      {"textured", {{0, 0, 100, 200, opaque, true}}, false, 0},
      {"clipped", {{0, 0, 100, 200, opaque, false, true}}, false, 0},
  };
  const auto texture = Texture::White();
  const PixelRect clip{0, 0, 100, 200};
  for (const Case& c : cases) {
    UiDrawList list;
    list.AddQuad(texture, {10, 10}, {20, 20}, {0, 0}, {1, 1}, glm::vec4(1.0f));
    list.AddQuad(nullptr, {0, 0}, {100, 200}, {0, 0}, {1, 1}, glassy);
    for (const Band& b : c.bands)
      list.AddQuad(b.textured ? texture : nullptr, {b.x0, b.y0}, {b.x1, b.y1}, {0, 0}, {1, 1},
                   b.color, b.clipped ? &clip : nullptr);
    list.FindCover(view);
    EXPECT_EQ(list.coversScreen, c.covers) << c.name;
    EXPECT_EQ(list.firstShownQuad, c.firstShown) << c.name;
    list.Clear();
    EXPECT_FALSE(list.coversScreen) << c.name;
  }
}

// Each channel rounds to the nearest of 256 levels, half away from zero; out of range clamps
// and NaN reads as 0.
TEST(UiDrawList, PacksEveryLevelToTheNearestByte) {
  for (int level = 0; level < 256; ++level) {
    const float v = static_cast<float>(level) / 255.0f;
    ASSERT_EQ(UiDrawList::PackColor({v, 0, 0, 0}), static_cast<uint32_t>(level)) << level;
    const float below = (static_cast<float>(level) - 0.51f) / 255.0f;
    const float above = (static_cast<float>(level) + 0.49f) / 255.0f;
    if (level > 0) {
      ASSERT_EQ(UiDrawList::PackColor({below, 0, 0, 0}), level - 1u) << level;
    }
    if (level < 255) {
      ASSERT_EQ(UiDrawList::PackColor({above, 0, 0, 0}), level + 0u) << level;
    }
  }
  EXPECT_EQ(UiDrawList::PackColor({0.5f / 255.0f, 0, 0, 0}), 1u);  // a half goes up
  EXPECT_EQ(UiDrawList::PackColor({-3.0f, 7.0f, std::nanf(""), 1.0f}), 0xFF00FF00u);
}

// The null renderer keeps its lists' storage from frame to frame; what a frame reads is only
// what that frame drew.
TEST(NullRenderer, UiListsAreEachFramesOwn) {
  NullRenderer renderer;
  UiDrawList big;
  for (int i = 0; i < 8; ++i)
    big.AddQuad(Texture::White(), {0, 0}, {1, 1}, {0, 0}, {1, 1}, glm::vec4(1.0f));
  UiDrawList small;
  small.AddQuad(Texture::White(), {2, 2}, {3, 3}, {0, 0}, {1, 1}, glm::vec4(1.0f));
  renderer.BeginFrame({});
  renderer.DrawUi(big);
  renderer.DrawUi(small);
  renderer.EndFrame();
  renderer.BeginFrame({});
  renderer.DrawUi(small);
  renderer.EndFrame();
  ASSERT_EQ(renderer.UiLists().size(), 1u);
  EXPECT_EQ(renderer.UiLists()[0].QuadCount(), 1u);
  EXPECT_EQ(renderer.UiLists()[0].vertices[0].position, glm::vec2(2.0f, 2.0f));
  ASSERT_EQ(renderer.UiLists()[0].batches.size(), 1u);
  EXPECT_EQ(renderer.UiLists()[0].batches[0].quadCount, 1u);
  renderer.BeginFrame({});
  EXPECT_TRUE(renderer.UiLists().empty());
}

TEST(UiRenderer, FilledImagesCoverTheirFillAmount) {
  UiFixture f;
  GameObject* o = f.Box(f.canvas, "Bar", 0, 0, 200, 100);
  auto* image = o->AddComponent<UiImage>();
  image->type = ImageType::Filled;
  NullRenderer renderer;
  auto area = [&] {
    renderer.BeginFrame(f.ui.Output());
    f.ui.Draw(renderer);
    if (renderer.UiLists().empty()) return 0.0f;
    const auto& v = renderer.UiLists()[0].vertices;
    float sum = 0.0f;
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
      // Two triangles (0, 2, 1) and (1, 2, 3).
      auto tri = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
      };
      sum += tri(v[q].position, v[q + 2].position, v[q + 1].position) +
             tri(v[q + 1].position, v[q + 2].position, v[q + 3].position);
    }
    return sum;
  };
  struct Case {
    FillMethod method;
    int origin;
    float amount;
  };
  // Radial fills sweep an angle; on a square, sweeps that end on a multiple of 45 degrees
  // cover exactly their share of the area, so those are compared exactly.
  const Case cases[] = {{FillMethod::Horizontal, 0, 0.3f},  {FillMethod::Horizontal, 1, 0.75f},
                        {FillMethod::Vertical, 0, 0.5f},    {FillMethod::Radial360, 0, 0.125f},
                        {FillMethod::Radial360, 2, 0.625f}, {FillMethod::Radial360, 3, 1.0f},
                        {FillMethod::Radial360, 1, 0.375f}, {FillMethod::Horizontal, 0, 0.0f},
                        {FillMethod::Vertical, 1, 2.0f}};
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    Comp<RectTransform>(o).sizeDelta =
        c.method == FillMethod::Radial360 ? glm::vec2(100, 100) : glm::vec2(200, 100);
    const float whole = c.method == FillMethod::Radial360 ? 100.0f * 100.0f : 200.0f * 100.0f;
    EXPECT_NEAR(area(), whole * std::clamp(c.amount, 0.0f, 1.0f), 0.5f)
        << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
  }
  // A radial eighth from the bottom is the triangle left of the bottom's middle.
  image->fillMethod = FillMethod::Radial360;
  image->fillOrigin = 0;
  image->fillAmount = 0.125f;
  Comp<RectTransform>(o).sizeDelta = {100, 100};
  area();
  for (const UiVertex& v : renderer.UiLists()[0].vertices) {
    EXPECT_LE(v.position.x, 50.001f);
    EXPECT_LE(v.position.y, 1280.0f - 49.999f);
  }
  Comp<RectTransform>(o).sizeDelta = {200, 100};
  // A horizontal fill from the left keeps the left part of the sprite's uv range.
  image->SetSprite(f.ui.Sprites().GetSprite("TestAtlas", "blue"));
  image->fillMethod = FillMethod::Horizontal;
  image->fillOrigin = 0;
  image->fillAmount = 0.5f;
  area();
  const auto& v = renderer.UiLists()[0].vertices;
  const Sprite& blue = *image->GetSprite();
  EXPECT_FLOAT_EQ(v[0].position.x, 0.0f);
  EXPECT_FLOAT_EQ(v[1].position.x, 100.0f);
  EXPECT_FLOAT_EQ(v[0].uv.x, blue.uvMin.x);
  EXPECT_FLOAT_EQ(v[1].uv.x, (blue.uvMin.x + blue.uvMax.x) * 0.5f);
}

TEST(UiRenderer, ParticlesOnACanvasDrawInItsOrderAroundTheirObject) {
  UiFixture f;
  GameObject* panel = f.Box(f.canvas, "Panel", 0, 0, 720, 1280);
  panel->AddComponent<UiImage>();
  GameObject* burst = f.Box(f.canvas, "Burst", 300, 600, 100, 100);  // pivot: top-left
  ParticleSettings& settings = burst->AddComponent<ParticleSystemComponent>()->Settings();
  settings.playOnAwake = false;
  auto* ps = burst->GetComponent<ParticleSystemComponent>();
  ASSERT_NE(ps, nullptr);
  ps->Settings().startSize = 20.0f;
  ps->Settings().startSpeed = 0.0f;
  ps->Settings().shape.enabled = false;
  ps->Emit(5);
  GameObject* front = f.Box(f.canvas, "Front", 0, 0, 10, 10);
  front->AddComponent<UiImage>();

  NullRenderer renderer;
  renderer.BeginFrame(f.ui.Output());
  f.ui.Draw(renderer);
  ASSERT_EQ(renderer.UiLists().size(), 1u);
  const UiDrawList& list = renderer.UiLists()[0];
  // Panel, five particles, then the image after them in the hierarchy.
  ASSERT_EQ(list.QuadCount(), 7u);
  ASSERT_EQ(list.batches.size(), 3u);
  EXPECT_EQ(list.batches[1].quadCount, 5u);
  // Plain images take no texture (the pass draws them without a read); the particles theirs.
  EXPECT_EQ(list.batches[0].texture, nullptr);
  EXPECT_NE(list.batches[1].texture, nullptr);
  EXPECT_EQ(list.batches[2].texture, nullptr);
  // Each particle is a 20-unit quad centred on the object's pivot (1 pixel a unit here).
  const UiVertex* v = &list.vertices[4];
  EXPECT_NEAR(v[0].position.x, 290.0f, 0.01f);
  EXPECT_NEAR(v[3].position.x, 310.0f, 0.01f);
  EXPECT_NEAR(v[0].position.y, 1280.0f - 600.0f - 10.0f, 0.01f);
  // Particles take no raycasts: the point hits the panel under them.
  const UiElement* hit = f.ui.Renderer().Layout().Raycast({300, 580});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->object->Name(), "Panel");
}

TEST(UiSystem, DoesNothingButWarnOnceWithoutASceneManager) {
  UiSystem ui;
  NullRenderer renderer;
  Log::StartCapture();
  ui.Update(0.016f, 0.016f);
  ui.Draw(renderer);
  const auto lines = Log::StopCapture();
  int warnings = 0;
  for (const LogLine& l : lines) warnings += l.level == LogLevel::Warning ? 1 : 0;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(renderer.UiLists().empty());
  EXPECT_FALSE(ui.IsPointerOverUi({10, 10}));
}

}  // namespace
}  // namespace gobble_test
