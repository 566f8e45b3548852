// Rectangles, canvas scaling, draw order, canvas groups and raycasts.
#include "UiTestSupport.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Layers.h"
#include "platform/render/NullRenderer.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/RectMask.h"
#include "platform/uikit/ScrollRect.h"
#include "platform/uikit/SortingGroup.h"
#include "platform/uikit/UiImage.h"

#include <gtest/gtest.h>

namespace gobble_test {
namespace {

using namespace platform;

// The cases fill these fields by position, so their order here matters. Rectangles have y pointing
// up, with min at the bottom left.
struct RectCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  UiRect expected;
};

// The size is the anchor span plus sizeDelta, and the pivot lands on the anchor point plus
// anchoredPosition. For the top-left case the anchor is (0, 200), the pivot goes to (10, 195) and
// the size is 80 x 30, so the rectangle runs from (10, 165) to (90, 195). For the stretched case
// the span of 400 x 200 shrinks to 380 x 160 around the centre, leaving margins of 10 and 20.
TEST(RectTransform, ComputesItsRectangleFromAnchorsPivotAndOffsets) {
  const UiRect parent{{0, 0}, {400, 200}};
  const RectCase cases[] = {
      {"centred fixed size",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 50},
       {0, 0},
       {{150, 75}, {250, 125}}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-20, -40},
       {0, 0},
       {{10, 20}, {390, 180}}},
      {"top-left corner, pivot top-left",
       {0, 1},
       {0, 1},
       {0, 1},
       {80, 30},
       {10, -5},
       {{10, 165}, {90, 195}}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 8}, {{0, 8}, {400, 48}}},
      {"pivot right, moved left",
       {1, 0.5f},
       {1, 0.5f},
       {1, 0.5f},
       {60, 60},
       {-10, 0},
       {{330, 70}, {390, 130}}},
  };
  for (const RectCase& c : cases) {
    RectTransform r;
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.sizeDelta = c.sizeDelta;
    r.anchoredPosition = c.anchoredPosition;
    const UiRect got = r.Compute(parent);
    EXPECT_EQ(got.min, c.expected.min) << c.name;
    EXPECT_EQ(got.max, c.expected.max) << c.name;
  }
}

TEST(UiLayout, RootCanvasScalesTheDesignSizeToTheView) {
  struct ViewCase {
    PixelRect view;
    float scale;
    glm::vec2 canvas;
  };
  // The scale is the smaller of width / 720 and height / 1280, and the canvas is the view divided
  // by it. For 960 x 960 that is min(1.33, 0.75) = 0.75, giving 1280 x 1280; for 360 x 1280 it is
  // 0.5, giving 720 x 2560.
  const ViewCase cases[] = {
      {{0, 0, 540, 960}, 0.75f, {720, 1280}},
      {{0, 0, 720, 1280}, 1.0f, {720, 1280}},
      {{0, 0, 960, 960}, 0.75f, {1280, 1280}},   // wider than the design: more width
      {{100, 0, 360, 1280}, 0.5f, {720, 2560}},  // taller: more height, letterbox offset
  };
  for (const ViewCase& c : cases) {
    EXPECT_FLOAT_EQ(UiLayout::CanvasScale(c.view), c.scale);
    EXPECT_EQ(UiLayout::CanvasSize(c.view), c.canvas);

    // The framebuffer is made wide enough to hold the view's offset too: 460 pixels for the last
    // case. The fixture starts its view at 0, so the offset view is set afterwards.
    UiFixture f(c.view.x + c.view.width, c.view.height);
    RenderOutput out = f.ui.Output();
    out.view = c.view;
    f.ui.SetOutput(out);
    // A 100-unit square in the top-right corner stays there on every screen shape.
    GameObject* o = f.canvas->CreateChild("Corner");
    o->SetLayer(Layers::NameToLayer("UI"));
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = {1, 1};
    r->sizeDelta = {100, 100};
    o->AddComponent<UiImage>();
    f.Frame();
    // The canvas itself has no image and makes no element, so the corner square is the single
    // entry and index 0 is valid.
    ASSERT_EQ(f.ui.Layout().Elements().size(), 1u);
    const UiRect s = f.ui.Layout().Elements()[0].screen;
    // Element rectangles are in framebuffer pixels, so the offset counts: in the last case the
    // right edge is 100 + 360 = 460 and the left edge 460 - 100 * 0.5 = 410.
    const float right = static_cast<float>(c.view.x + c.view.width);
    EXPECT_FLOAT_EQ(s.max.x, right);
    EXPECT_FLOAT_EQ(s.max.y, static_cast<float>(c.view.height));
    EXPECT_FLOAT_EQ(s.min.x, right - 100 * c.scale);
  }
}

TEST(UiLayout, CanvasesDrawBySortingOrderAndNestedOverridesSortOnTheirOwn) {
  UiFixture f;
  Comp<Canvas>(f.canvas).sortingOrder = 5;
  f.Box(f.canvas, "A", 0, 0, 10, 10)->AddComponent<UiImage>();
  GameObject* nested = f.Box(f.canvas, "Nested", 0, 0, 10, 10);
  nested->AddComponent<UiImage>();
  auto* nestedCanvas = nested->AddComponent<Canvas>();
  nestedCanvas->sortingOrder = 20;
  nestedCanvas->overrideSorting = true;
  f.Box(f.canvas, "B", 0, 0, 10, 10)->AddComponent<UiImage>();

  GameObject* low = f.scene->CreateObject("Low");
  low->AddComponent<Canvas>()->sortingOrder = -1;
  low->AddComponent<RectTransform>();
  f.Box(low, "L", 0, 0, 10, 10)->AddComponent<UiImage>();
  GameObject* effects = f.Box(low, "Effects", 0, 0, 10, 10);
  effects->AddComponent<UiImage>();
  // The sorting group takes Effects out of its canvas's place at -1 and draws it after A and B,
  // yet before Nested at 20.
  effects->AddComponent<SortingGroup>()->sortingOrder = 6;

  f.Frame();
  std::vector<std::string> names;
  // DrawOrder holds indexes into Elements, not the elements themselves.
  for (size_t i : f.ui.Layout().DrawOrder())
    names.push_back(f.ui.Layout().Elements()[i].object->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"L", "A", "B", "Effects", "Nested"}));

  // Without override the nested canvas draws with its parent again.
  nestedCanvas->overrideSorting = false;
  f.Frame();
  names.clear();
  for (size_t i : f.ui.Layout().DrawOrder())
    names.push_back(f.ui.Layout().Elements()[i].object->Name());
  // The nested canvas still has sortingOrder 20, but without the override that number is ignored
  // and Nested falls back to its place between its siblings A and B.
  EXPECT_EQ(names, (std::vector<std::string>{"L", "A", "Nested", "B", "Effects"}));
}

TEST(UiLayout, CanvasGroupsMultiplyAlphaAndCanLetRaycastsThrough) {
  UiFixture f;
  GameObject* back = f.Box(f.canvas, "Back", 0, 0, 200, 200);
  back->AddComponent<UiImage>();
  GameObject* panel = f.Box(f.canvas, "Panel", 0, 0, 200, 200);
  auto* outer = panel->AddComponent<CanvasGroup>();
  outer->alpha = 0.5f;
  GameObject* inner = f.Box(panel, "Inner", 0, 0, 200, 200);
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  inner->AddComponent<UiImage>();
  f.Frame();
  // Box counts y down from the top while screen points count up from the bottom, so 100 units down
  // in a view 1280 high is y 1180.
  const glm::vec2 p(100, 1280 - 100);
  ASSERT_NE(f.ui.Layout().Raycast(p), nullptr);
  EXPECT_EQ(f.ui.Layout().Raycast(p)->object->Name(), "Inner");
  // The groups on Panel and Inner multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(f.ui.Layout().Raycast(p)->alpha, 0.25f);

  // Turning this off on the outer group also covers Inner, whose own group is unchanged, so the
  // ray goes on to Back behind it.
  outer->blocksRaycasts = false;
  f.Frame();
  EXPECT_EQ(f.ui.Layout().Raycast(p)->object->Name(), "Back");

  // Only the UI layer is hit, and only raycast targets.
  back->SetLayer(0);
  f.Frame();
  EXPECT_EQ(f.ui.Layout().Raycast(p), nullptr);
  // The layer is put back first, so that the next miss can come only from raycastTarget.
  back->SetLayer(Layers::NameToLayer("UI"));
  Comp<UiImage>(back).raycastTarget = false;
  f.Frame();
  EXPECT_FALSE(f.ui.IsPointerOverUi(p));
}

TEST(UiLayout, MasksClipRaycastsAndScaleWorksAroundThePivot) {
  UiFixture f;
  GameObject* viewport = f.Box(f.canvas, "Viewport", 100, 100, 200, 200);
  viewport->AddComponent<RectMask>();
  // Counted from the top, the viewport covers 100 to 300 and the item 250 to 450. They share 250
  // to 300, so the point at 280 hits and the one at 330 lies on the item's clipped part.
  GameObject* item = f.Box(viewport, "Item", 0, 150, 200, 200);  // half below the viewport
  item->AddComponent<UiImage>();
  f.Frame();
  EXPECT_NE(f.ui.Layout().Raycast({200, 1280 - 280}), nullptr);  // inside both
  EXPECT_EQ(f.ui.Layout().Raycast({200, 1280 - 330}), nullptr);  // item only: clipped
  const UiElement& e = f.ui.Layout().Elements()[0];
  ASSERT_TRUE(e.clipped);
  // The clip rectangle starts at its bottom edge: 1280 - 300 = 980.
  EXPECT_EQ(e.clipPixels, (PixelRect{100, 980, 200, 200}));

  // Scale 2 about the top-left pivot doubles the rectangle away from that corner.
  GameObject* pulse = f.Box(f.canvas, "Pulse", 400, 100, 50, 50);
  pulse->AddComponent<UiImage>();
  pulse->GetTransform().SetLocalScale({2, 2, 1});
  f.Frame();
  const UiElement& p = f.ui.Layout().Elements().back();
  // The 50-unit square grows to 100 while its top-left corner stays at (400, 1180), so it extends
  // right to 500 and down to 1080.
  EXPECT_EQ(p.screen.min, glm::vec2(400, 1280 - 200));
  EXPECT_EQ(p.screen.max, glm::vec2(500, 1280 - 100));
  // The canvas scale of 1 times the local scale of 2.
  EXPECT_FLOAT_EQ(p.pixelsPerUnit.x, 2.0f);
}

}  // namespace
}  // namespace gobble_test

namespace gobble_test {
namespace {

using namespace platform;

// The frame's layout is the drawing pass's; Update lays out only where it must, and a view of
// another size is laid out for at once.
TEST(UiLayout, IsBuiltOnceADrawnFrameAndStillEveryFrameWhenNothingDraws) {
  UiFixture f;
  GameObject* box = f.Box(f.canvas, "Box", 0, 0, 100, 100);
  box->AddComponent<UiImage>();
  NullRenderer renderer;
  const UiLayout& layout = f.ui.Layout();
  auto drawnFrame = [&] {
    f.Frame();
    f.ui.Draw(renderer);
  };
  drawnFrame();  // the first Update has nothing to go on and lays out
  const uint64_t start = layout.BuildCount();
  for (int i = 0; i < 10; ++i) drawnFrame();
  EXPECT_EQ(layout.BuildCount() - start, 10u);
  EXPECT_EQ(&f.ui.Renderer().Layout(), &layout);

  // The draw sees what moved after Update (a tween, a task), and so does LastRect.
  f.Frame();
  box->GetTransform().SetLocalPosition({50, 0, 0});
  f.ui.Draw(renderer);
  ASSERT_EQ(layout.Elements().size(), 1u);
  EXPECT_FLOAT_EQ(layout.Elements()[0].screen.min.x, 50.0f);
  EXPECT_FLOAT_EQ(Comp<RectTransform>(box).LastRect().min.x, 50.0f);

  // A view of another size is an input like any other: the next draw is laid out for it.
  RenderOutput wide = f.ui.Output();
  wide.framebufferWidth = wide.view.width = 1440;
  wide.framebufferHeight = wide.view.height = 2560;
  f.ui.SetOutput(wide);
  drawnFrame();
  EXPECT_FLOAT_EQ(layout.Elements()[0].screen.min.x, 100.0f);

  // Without drawing, Update keeps every rectangle fresh on its own (the first Update after a
  // draw goes by that draw's layout, what is on screen).
  const uint64_t afterDraw = layout.BuildCount();
  f.Frame();
  EXPECT_EQ(layout.BuildCount(), afterDraw);
  const uint64_t undrawn = layout.BuildCount();
  for (int i = 0; i < 5; ++i) {
    box->GetTransform().SetLocalPosition({static_cast<float>(i), 0, 0});
    f.Frame();
    EXPECT_FLOAT_EQ(Comp<RectTransform>(box).LastRect().min.x, static_cast<float>(i));
  }
  EXPECT_EQ(layout.BuildCount() - undrawn, 5u);

  // A live scroll area needs this frame's sizes in Update too.
  GameObject* view = f.Box(f.canvas, "View", 0, 200, 100, 100);
  GameObject* content = f.Box(view, "Content", 0, 0, 100, 300);
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = ComponentHandle<RectTransform>(&Comp<RectTransform>(content));
  drawnFrame();
  const uint64_t scrolling = layout.BuildCount();
  drawnFrame();
  EXPECT_EQ(layout.BuildCount() - scrolling, 2u);
}

// The layout walks a record of the trees under the canvases while no tree changed shape; after
// every kind of change it must give what a layout made afresh gives: the same elements, in the
// same order, at the same places.
TEST(UiLayout, ARecordedTreeLaysOutAsAFreshLayoutAfterEveryKindOfChange) {
  UiFixture f;
  GameObject* panel = f.Box(f.canvas, "Panel", 0, 0, 400, 400);
  panel->AddComponent<UiImage>();
  GameObject* a = f.Box(panel, "A", 10, 10, 50, 50);
  a->AddComponent<UiImage>();
  GameObject* b = f.Box(panel, "B", 100, 10, 50, 50);
  b->AddComponent<UiImage>();
  GameObject* inner = f.Box(f.canvas, "Inner", 0, 500, 300, 300);
  inner->AddComponent<Canvas>();
  inner->AddComponent<UiImage>();
  const PixelRect view = f.ui.Output().view;
  UiLayout kept;
  auto same = [&](const char* step) {
    kept.Build(f.scenes, view);
    UiLayout fresh;
    fresh.Build(f.scenes, view);
    ASSERT_EQ(kept.DrawOrder().size(), fresh.DrawOrder().size()) << step;
    for (size_t i = 0; i < fresh.DrawOrder().size(); ++i) {
      const UiElement& k = kept.Elements()[kept.DrawOrder()[i]];
      const UiElement& e = fresh.Elements()[fresh.DrawOrder()[i]];
      EXPECT_EQ(k.object, e.object) << step << " #" << i;
      EXPECT_EQ(k.graphic, e.graphic) << step << " #" << i;
      EXPECT_EQ(k.screen.min, e.screen.min) << step << " #" << i;
      EXPECT_EQ(k.screen.max, e.screen.max) << step << " #" << i;
      EXPECT_EQ(k.alpha, e.alpha) << step << " #" << i;
    }
  };
  same("first");
  ASSERT_EQ(kept.DrawOrder().size(), 4u);

  // Fields, flags and transforms change without a change of shape.
  Comp<RectTransform>(a).anchoredPosition += glm::vec2(7.0f, 3.0f);
  b->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  same("moved and scaled");
  b->SetActive(false);
  same("deactivated");
  EXPECT_EQ(kept.DrawOrder().size(), 3u);
  b->SetActive(true);
  b->GetComponent<UiImage>()->SetEnabled(false);
  same("graphic disabled");
  b->GetComponent<UiImage>()->SetEnabled(true);
  auto* group = panel->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  same("canvas group added");
  // Changes of shape.
  GameObject* c = f.Box(a, "C", 0, 0, 10, 10);
  c->AddComponent<UiImage>();
  same("child added");
  b->SetSiblingIndex(0);
  same("reordered");
  a->RemoveComponent<UiImage>();
  same("component removed");
  c->SetParent(b, false);
  same("moved to another parent");
  a->Destroy();
  same("destroyed");
  f.scene->CollectDestroyed();
  same("freed");
  // The outer canvas off: the inner one is a root of its own, and back.
  f.canvas->GetComponent<Canvas>()->SetEnabled(false);
  same("outer canvas off");
  EXPECT_EQ(kept.DrawOrder().size(), 1u);
  f.canvas->GetComponent<Canvas>()->SetEnabled(true);
  same("outer canvas on");
}

}  // namespace
}  // namespace gobble_test
