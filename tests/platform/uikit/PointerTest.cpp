// Pointer events through the UI system: clicks, canvas-group locks, other buttons, drags that
// take over a press, enter and exit, and the UI-over answer for the input.
#include "UiTestSupport.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/input/TouchState.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/ScrollRect.h"
#include "platform/uikit/UiImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gobble_test {
namespace {

using namespace platform;
using Phase = PointerSample::Phase;

// Records the pointer events its object hears.
class Probe : public Component, public IPointerHandler {
 public:
  static constexpr std::string_view kTypeName = "Probe";
  std::string_view TypeName() const override { return kTypeName; }
  std::vector<std::string>* log = nullptr;
  void OnPointerEnter(const PointerEventData&) override { Add("enter"); }
  void OnPointerExit(const PointerEventData&) override { Add("exit"); }
  void OnPointerDown(const PointerEventData&) override { Add("down"); }
  void OnPointerUp(const PointerEventData&) override { Add("up"); }
  void OnPointerClick(const PointerEventData&) override { Add("click"); }

 private:
  void Add(const char* what) { log->push_back(Owner()->Name() + " " + what); }
};

struct ButtonScene : UiFixture {
  Button* button = nullptr;
  int clicks = 0;
  ButtonScene() {
    GameObject* o = Box(canvas, "Sell", 100, 100, 200, 100);  // pixels 100..300, 1080..1180
    o->AddComponent<UiImage>();
    button = o->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    Frame();
  }
  void Pointer(Phase phase, glm::vec2 at, PointerButton b = PointerButton::Primary) {
    PointerSample s;
    s.phase = phase;
    s.position = at;
    s.button = b;
    ui.ProcessPointer(s);
  }
  void Tap(glm::vec2 down, glm::vec2 up, PointerButton b = PointerButton::Primary) {
    Pointer(Phase::Down, down, b);
    Pointer(Phase::Up, up, b);
  }
};

TEST(Pointer, ATouchTapClicksOnceAndAReleaseElsewhereDoesNot) {
  ButtonScene s;
  TouchState touches;
  touches.PushDown(1, {150, 1130});
  touches.BeginFrame();
  s.ui.ProcessInput(touches);
  EXPECT_EQ(s.clicks, 0);  // a press is not a click
  touches.PushUp(1, {155, 1128});
  touches.BeginFrame();
  s.ui.ProcessInput(touches);
  EXPECT_EQ(s.clicks, 1);
  touches.BeginFrame();
  s.ui.ProcessInput(touches);
  EXPECT_EQ(s.clicks, 1);

  s.Tap({150, 1130}, {600, 200});  // slid off before release
  EXPECT_EQ(s.clicks, 1);
}

TEST(Pointer, LockedGroupsDisabledButtonsAndOtherButtonsDoNotClick) {
  ButtonScene s;
  auto* group = s.canvas->AddComponent<CanvasGroup>();
  group->interactable = false;
  EXPECT_FALSE(s.button->IsInteractable());
  s.Tap({150, 1130}, {150, 1130});
  EXPECT_EQ(s.clicks, 0);
  group->interactable = true;
  s.Tap({150, 1130}, {150, 1130}, PointerButton::Secondary);
  EXPECT_EQ(s.clicks, 0);
  s.button->interactable = false;
  s.Tap({150, 1130}, {150, 1130});
  EXPECT_EQ(s.clicks, 0);
  s.button->interactable = true;
  s.Tap({150, 1130}, {150, 1130});
  EXPECT_EQ(s.clicks, 1);
}

TEST(Pointer, EnterAndExitReachEveryObjectBetweenOldAndNewTargets) {
  UiFixture f;
  std::vector<std::string> log;
  GameObject* panel = f.Box(f.canvas, "Panel", 0, 0, 400, 400);
  panel->AddComponent<UiImage>();
  panel->AddComponent<Probe>()->log = &log;
  GameObject* icon = f.Box(panel, "Icon", 0, 0, 100, 100);
  icon->AddComponent<UiImage>();
  icon->AddComponent<Probe>()->log = &log;
  f.Frame();
  auto at = [&](Phase phase, glm::vec2 p) {
    PointerSample s;
    s.phase = phase;
    s.position = p;
    f.ui.ProcessPointer(s);
  };
  at(Phase::Down, {50, 1230});   // on the icon, inside the panel
  at(Phase::Move, {300, 1000});  // still in the panel, off the icon
  at(Phase::Up, {300, 1000});    // a touch lifts and leaves
  EXPECT_EQ(log, (std::vector<std::string>{"Panel enter", "Icon enter", "Icon down", "Icon exit",
                                           "Icon up", "Panel exit"}));
}

TEST(Pointer, ADragInAScrollAreaTakesThePressFromTheButtonUnderIt) {
  UiFixture f;
  GameObject* view = f.Box(f.canvas, "View", 0, 0, 400, 400);
  view->AddComponent<UiImage>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = f.Box(view, "Content", 0, 0, 400, 1000);
  scroll->content = ComponentHandle<RectTransform>(content->GetComponent<RectTransform>());
  GameObject* item = f.Box(content, "Item", 0, 0, 400, 100);
  item->AddComponent<UiImage>();
  int clicks = 0;
  auto* button = item->AddComponent<Button>();
  button->onClick.AddListener([&] { ++clicks; });
  f.Frame();
  auto at = [&](Phase phase, glm::vec2 p) {
    PointerSample s;
    s.phase = phase;
    s.position = p;
    f.ui.ProcessPointer(s);
  };
  at(Phase::Down, {200, 1230});
  at(Phase::Move, {200, 1235});  // under the drag threshold
  at(Phase::Move, {200, 1330});  // up by 100 pixels: a drag
  EXPECT_TRUE(scroll->IsDragging());
  at(Phase::Up, {200, 1330});
  EXPECT_EQ(clicks, 0);
  // The content moved up with the finger by the drag, and no further than its bounds.
  EXPECT_FLOAT_EQ(Comp<RectTransform>(content).anchoredPosition.y, 100.0f);
  at(Phase::Down, {200, 1000});
  at(Phase::Move, {200, 1500});
  at(Phase::Move, {200, 1900});
  at(Phase::Up, {200, 1900});
  f.Frame();
  // Pushed up past the end, its bottom stops on the viewport's.
  RectTransform* viewRect = view->GetComponent<RectTransform>();
  ASSERT_NE(viewRect, nullptr);
  EXPECT_FLOAT_EQ(Comp<RectTransform>(content).LastRect().min.y, viewRect->LastRect().min.y);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
  // Dragged down past the top, the content stops with its top on the viewport's.
  at(Phase::Down, {200, 1200});
  at(Phase::Move, {200, 1100});
  at(Phase::Move, {200, -2000});
  at(Phase::Up, {200, -2000});
  EXPECT_FLOAT_EQ(Comp<RectTransform>(content).anchoredPosition.y, 0.0f);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
  // A plain tap still clicks.
  at(Phase::Down, {200, 1230});
  at(Phase::Up, {200, 1230});
  EXPECT_EQ(clicks, 1);
}

TEST(Pointer, UiOverTestFollowsTheLatestLayout) {
  ButtonScene s;
  EXPECT_TRUE(s.ui.IsPointerOverUi({150, 1130}));
  EXPECT_FALSE(s.ui.IsPointerOverUi({500, 500}));
  s.button->Owner()->SetActive(false);
  s.Frame();
  EXPECT_FALSE(s.ui.IsPointerOverUi({150, 1130}));
  // An object destroyed after the layout is not reported, even before the next layout.
  s.button->Owner()->SetActive(true);
  s.Frame();
  s.button->Owner()->Destroy();
  s.scenes.EndOfFrame();
  EXPECT_FALSE(s.ui.IsPointerOverUi({150, 1130}));
}

}  // namespace
}  // namespace gobble_test
