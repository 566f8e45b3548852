// The virtualised list: only visible cells exist, cells are recycled as it scrolls, and the
// data source is asked for exactly the indexes that show; inertia ends within bounds.
#include "UiTestSupport.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/render/NullRenderer.h"
#include "platform/uikit/ScrollRect.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiLayout.h"
#include "platform/uikit/UiText.h"
#include "platform/uikit/VirtualList.h"

#include <gtest/gtest.h>

#include <set>

namespace gobble_test {
namespace {

using namespace platform;

struct ListScene : UiFixture {
  ScrollRect* scroll = nullptr;
  VirtualList* list = nullptr;
  int count = 30;
  std::vector<int> asked;

  ListScene() {
    GameObject* view = Box(canvas, "List", 0, 0, 400, 600);
    view->AddComponent<UiImage>();
    scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Box(view, "Content", 0, 0, 400, 0);
    scroll->content = ComponentHandle<RectTransform>(content->GetComponent<RectTransform>());
    list = view->AddComponent<VirtualList>();
    list->spacing = 10;
    VirtualListSource source;
    source.cellCount = [this] { return count; };
    source.cellSize = [](int) { return 90.0f; };
    source.cellView = [this](VirtualList& l, int index) {
      asked.push_back(index);
      GameObject* cell = l.DequeueCell();
      if (cell == nullptr) {
        cell = l.Content()->CreateChild("Cell");
        cell->SetLayer(canvas->Layer());
        cell->AddComponent<RectTransform>();
        cell->AddComponent<UiImage>();
        cell->AddComponent<UiText>();
      }
      Comp<UiText>(cell).text = "Row " + std::to_string(index);
      return cell;
    };
    list->SetSource(source);
    Frame();
  }

  std::set<std::string> Shown() const {
    std::set<std::string> rows;
    GameObject* content = list->Content();
    for (size_t i = 0; i < content->ChildCount(); ++i)
      if (content->ChildAt(i)->ActiveSelf()) rows.insert(Comp<UiText>(content->ChildAt(i)).text);
    return rows;
  }
};

TEST(VirtualList, ShowsOnlyVisibleCellsAndRecyclesThemWhileScrolling) {
  ListScene s;
  // Cells every 100 units in a 600-unit viewport: rows 0..5.
  EXPECT_EQ(s.list->VisibleRange(), (std::pair<int, int>{0, 5}));
  EXPECT_EQ(s.Shown(),
            (std::set<std::string>{"Row 0", "Row 1", "Row 2", "Row 3", "Row 4", "Row 5"}));
  EXPECT_EQ(s.list->CreatedCellCount(), 6u);
  // The content is as long as the cells.
  EXPECT_FLOAT_EQ(s.scroll->Content()->sizeDelta.y, 30 * 90 + 29 * 10);

  // Half a cell down: row 6 peeks in, nothing leaves yet.
  s.scroll->ScrollBy({0, 50});
  s.Frame();
  EXPECT_EQ(s.list->VisibleRange(), (std::pair<int, int>{0, 6}));
  s.scroll->ScrollBy({0, 100});
  s.Frame();
  EXPECT_EQ(s.list->VisibleRange(), (std::pair<int, int>{1, 7}));
  EXPECT_EQ(s.Shown().count("Row 0"), 0u);

  // All the way down and back: the same handful of views serves all 30 rows.
  s.scroll->SetVerticalNormalizedPosition(0.0f);
  s.Frame();
  EXPECT_EQ(s.list->VisibleRange().second, 29);
  EXPECT_EQ(s.Shown().count("Row 29"), 1u);
  s.scroll->SetVerticalNormalizedPosition(1.0f);
  s.Frame();
  EXPECT_EQ(s.list->VisibleRange().first, 0);
  EXPECT_LE(s.list->CreatedCellCount(), 8u);
  EXPECT_LE(s.list->ActiveCellCount() + s.list->RecycledCellCount(), s.list->CreatedCellCount());
  // Each shown row sits at its offset: row 3's top is 300 units below the viewport's top.
  int seen = 0;
  for (size_t i = 0; i < s.list->Content()->ChildCount(); ++i) {
    GameObject* cell = s.list->Content()->ChildAt(i);
    if (cell != nullptr && cell->ActiveSelf() && Comp<UiText>(cell).text == "Row 3") {
      EXPECT_FLOAT_EQ(Comp<RectTransform>(cell).LastRect().max.y, 1280 - 300);
      ++seen;
    }
  }
  EXPECT_EQ(seen, 1);
}

TEST(VirtualList, ReloadAsksAgainAndAShortListDoesNotScroll) {
  ListScene s;
  s.count = 3;
  s.asked.clear();
  s.list->ReloadData();
  s.Frame();
  EXPECT_EQ(s.asked, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(s.Shown().size(), 3u);
  EXPECT_FALSE(s.scroll->ScrollBy({0, 200}));  // 290 units of cells in a 600-unit view
  s.count = 0;
  s.list->ReloadData();
  s.Frame();
  EXPECT_TRUE(s.Shown().empty());
}

TEST(VirtualList, LaysOutAgainOnlyWhenItsCellsChange) {
  ListScene s;
  NullRenderer renderer;
  const UiLayout& layout = s.ui.Layout();
  const auto drawnFrame = [&] {
    s.Frame();
    s.ui.Draw(renderer);
  };
  s.scroll->ScrollBy({0, 50});  // rows 0 to 6 show
  drawnFrame();
  // At rest, or moved within the rows it shows (as a drag between frames does): Update's
  // layout and the draw's, as on a screen without a list.
  for (const float move : {0.0f, 5.0f}) {
    s.scroll->ScrollBy({0, move});
    const uint64_t before = layout.BuildCount();
    drawnFrame();
    EXPECT_EQ(layout.BuildCount() - before, 2u) << "moved " << move;
  }
  // Two rows on: rows recycled and placed, and laid out again in Update, so the rows that came
  // in have this frame's rectangles before anything draws.
  s.scroll->ScrollBy({0, 150});
  const uint64_t before = layout.BuildCount();
  s.Frame();
  EXPECT_EQ(layout.BuildCount() - before, 2u);
  EXPECT_EQ(s.list->VisibleRange(), (std::pair<int, int>{2, 8}));
  int seen = 0;
  for (size_t i = 0; i < s.list->Content()->ChildCount(); ++i) {
    GameObject* cell = s.list->Content()->ChildAt(i);
    if (cell != nullptr && cell->ActiveSelf() && Comp<UiText>(cell).text == "Row 8") {
      // Row 8 starts 800 units down the content, scrolled by 205: 595 below the top.
      EXPECT_FLOAT_EQ(Comp<RectTransform>(cell).LastRect().max.y, 1280 - 595);
      ++seen;
    }
  }
  EXPECT_EQ(seen, 1);
}

TEST(ScrollRect, InertiaGlidesAfterReleaseAndStopsAtTheBounds) {
  ListScene s;
  PointerSample p;
  p.phase = PointerSample::Phase::Down;
  p.position = {200, 1000};
  s.ui.ProcessPointer(p);
  p.phase = PointerSample::Phase::Move;
  for (int i = 1; i <= 5; ++i) {
    p.position.y = 1000.0f + 30.0f * static_cast<float>(i);
    s.ui.ProcessPointer(p);
    s.Frame();
  }
  p.phase = PointerSample::Phase::Up;
  s.ui.ProcessPointer(p);
  RectTransform* content = s.scroll->Content();
  ASSERT_NE(content, nullptr);
  const float released = content->anchoredPosition.y;
  EXPECT_FLOAT_EQ(released, 150.0f);
  EXPECT_GT(s.scroll->Velocity().y, 100.0f);
  s.Frame();
  EXPECT_GT(content->anchoredPosition.y, released);  // still moving
  for (int i = 0; i < 600; ++i) s.Frame();
  EXPECT_FLOAT_EQ(s.scroll->Velocity().y, 0.0f);
  const float end = content->anchoredPosition.y;
  EXPECT_GE(end, released);
  EXPECT_LE(end, 30 * 90 + 29 * 10 - 600);
}

}  // namespace
}  // namespace gobble_test
