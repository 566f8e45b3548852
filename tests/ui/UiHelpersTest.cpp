// The UI helper components: the common button's press rules, the automatic close, the
// delayed reveal of a form's elements, the sorting follower, and the screen-shape factor (from
// a safe area, or from the screen when the component starts).
#include "UiFormTestSupport.h"

#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/PointerEvents.h"
#include "platform/uikit/SortingGroup.h"
#include "platform/uikit/UiImage.h"
#include "presentation/InputComponent.h"
#include "ui/AdaptationComponent.h"
#include "ui/AutoCloseForm.h"
#include "ui/CommonButton.h"
#include "ui/ShowAllFormWithDelay.h"
#include "ui/SplashComponent.h"

#include <algorithm>
#include <vector>

namespace gobble_test {
namespace {

class UiHelpersTest : public UiFormFixture {
 protected:
  // Null when the layout has no object called "Button" or that object has no CommonButton.
  gobble::CommonButton* ButtonOf(CountingForm& form) {
    platform::GameObject* button = form.Owner()->FindDescendant("Button");
    return button != nullptr ? button->GetComponent<gobble::CommonButton>() : nullptr;
  }
};

// Puts the state between the quotes of "clickInvokeState". The click goes to the "OnClick" handler
// of CountingForm, so the form's click counter shows when the button fired.
std::string ButtonLayout(const char* state) {
  return std::string(R"({"name": "F", "components": [{"type": "CountingForm"}], "children": [
      {"name": "Button", "components": [{"type": "CommonButton", "onClick": ["OnClick"],
                                          "clickInvokeState": ")") +
         state + R"("}]}]})";
}

TEST_F(UiHelpersTest, CommonButtonFiresOnTheConfiguredEdgeOnlyWhileInteractable) {
  struct Case {
    const char* state;
    bool locked;  // the form's input mask is on
    int clicksAfterDown;
    int clicksAfterUp;
    float alphaAfterDown;
    float alphaAfterUp;
  };
  const std::vector<Case> cases = {
      {"OnPointerUp", false, 0, 1, 0.6f, 0.7f},
      {"OnPointerDown", false, 1, 1, 0.6f, 0.7f},
      {"OnPointerUp", true, 0, 0, 1.0f, 1.0f},
      {"OnPointerDown", true, 0, 0, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + (c.locked ? " locked" : ""));
    // Every case has an asset name of its own, such as "Assets/BOnPointerUpL.json", so it gets its
    // own layout text and a form whose click counter starts at 0.
    const std::string asset = std::string("Assets/B") + c.state + (c.locked ? "L" : "") + ".json";
    Put(asset, ButtonLayout(c.state));
    CountingForm* form = Open(asset);
    ASSERT_NE(form, nullptr);
    // The mask has to be on before the press, since the press already changes the opacity and may
    // already fire.
    if (c.locked) form->OpenCanvasInputMask();
    gobble::CommonButton* button = ButtonOf(*form);
    ASSERT_NE(button, nullptr);
    platform::PointerEventData press;
    button->OnPointerDown(press);
    EXPECT_EQ(form->clicks, c.clicksAfterDown);
    EXPECT_FLOAT_EQ(button->Alpha(), c.alphaAfterDown);
    button->OnPointerUp(press);
    EXPECT_EQ(form->clicks, c.clicksAfterUp);
    EXPECT_FLOAT_EQ(button->Alpha(), c.alphaAfterUp);
  }
}

TEST_F(UiHelpersTest, CommonButtonIgnoresOtherButtonsAndDrags) {
  Put("Assets/B.json", ButtonLayout("OnPointerUp"));
  CountingForm* form = Open("Assets/B.json");
  ASSERT_NE(form, nullptr);
  gobble::CommonButton* button = ButtonOf(*form);
  ASSERT_NE(button, nullptr);
  // The whole pair of press and release is sent for each kind of pointer. A full opacity of 1 at
  // the end shows that the press was ignored too, not only the click.
  platform::PointerEventData secondary;
  secondary.button = platform::PointerButton::Secondary;
  button->OnPointerDown(secondary);
  button->OnPointerUp(secondary);
  platform::PointerEventData drag;
  drag.dragging = true;
  button->OnPointerDown(drag);
  button->OnPointerUp(drag);
  EXPECT_EQ(form->clicks, 0);
  EXPECT_FLOAT_EQ(button->Alpha(), 1.0f);
}

TEST_F(UiHelpersTest, AutoCloseFormClosesAfterItsSecondsOfGameTime) {
  Put("Assets/Auto.json", R"({"name": "Auto", "components": [{"type": "CountingForm"},
      {"type": "AutoCloseForm", "closeSecond": 1, "closeEvent": ["OnTimeUp"]}]})");
  CountingForm* form = Open("Assets/Auto.json");
  ASSERT_NE(form, nullptr);
  Run(0.5);
  // Stopped game time stops the count.
  loop.GetTime().SetTimeScale(0.0f);
  Run(2.0);
  EXPECT_EQ(form->closeEvents, 0);
  loop.GetTime().SetTimeScale(1.0f);
  // The stopped 2 s do not count: 0.5 and 0.45 make 0.95 s, just short of the second. The next 0.1
  // s passes it, and the event has to come exactly once.
  Run(0.45);
  EXPECT_EQ(form->closeEvents, 0);
  Run(0.1);
  EXPECT_EQ(form->closeEvents, 1);
  EXPECT_TRUE(form->Available());  // fading out
  // Longer than the 0.3 s of the closing fade, after which the form is no longer available.
  Run(0.35);
  EXPECT_FALSE(form->Available());
}

TEST_F(UiHelpersTest, ShowAllFormWithDelayRevealsElementsOneAfterAnother) {
  // The delays add up, each counting from the element before: 0.2, 0.4 and 0.9 s, with roughly
  // 0.05 s before the first begins. The checkpoints lie about 0.03 s to either side of the
  // expected moments.
  Put("Assets/Show.json", R"({"name": "Show", "components": [{"type": "CountingForm"},
      {"type": "ShowAllFormWithDelay", "elements": ["A", "B", "C"], "delays": [0.2, 0.2, 0.5]}],
      "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})");
  CountingForm* form = Open("Assets/Show.json");
  ASSERT_NE(form, nullptr);
  auto shown = [&](const char* name) { return form->Owner()->FindChild(name)->ActiveSelf(); };
  EXPECT_FALSE(shown("A"));
  // Expected about 0.25 s, 0.45 s and 0.95 s after activation.
  const std::vector<std::pair<double, std::vector<bool>>> checkpoints = {
      {0.22, {false, false, false}}, {0.28, {true, false, false}}, {0.42, {true, false, false}},
      {0.48, {true, true, false}},   {0.92, {true, true, false}},  {0.98, {true, true, true}}};
  // The checkpoints are measured from here on the loop's own clock rather than as separate runs,
  // so rounding to whole frames does not add up from one to the next.
  const double opened = loop.GetTime().TimeSinceStart();
  for (const auto& [at, expected] : checkpoints) {
    while (loop.GetTime().TimeSinceStart() - opened < at - 1e-6) Frame();
    SCOPED_TRACE(at);
    EXPECT_EQ(shown("A"), expected[0]);
    EXPECT_EQ(shown("B"), expected[1]);
    EXPECT_EQ(shown("C"), expected[2]);
  }
  Run(0.4);
  // The last element must have reached its full size once its reveal is over.
  EXPECT_FLOAT_EQ(form->Owner()->FindChild("C")->GetTransform().LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace gobble_test

namespace gobble_test {
namespace {

TEST_F(UiHelpersTest, SetSortingOrderSitsJustAboveItsCanvasAFrameLater) {
  Put("Assets/Sort.json", R"({"name": "Sort", "components": [{"type": "CountingForm"}],
      "children": [{"name": "Panel", "components": [{"type": "Canvas", "sortingOrder": 4}]},
                   {"name": "Effect", "components": [{"type": "SetSortingOrder", "canvas": "Panel",
                                                      "orderOffset": 2}]}]})");
  CountingForm* form = Open("Assets/Sort.json");
  ASSERT_NE(form, nullptr);
  // The first frames after opening let the form set its depth and the effect read the result.
  Frame();
  Frame();
  const platform::Canvas* canvas =
      form->Owner()->FindChild("Panel")->GetComponent<platform::Canvas>();
  ASSERT_NE(canvas, nullptr);
  // Read after those frames and compared relatively, because the layout's 4 is no longer the
  // canvas's order once the form's depth has been applied.
  const int panel = canvas->sortingOrder;
  auto* group = form->Owner()->FindChild("Effect")->GetComponent<platform::SortingGroup>();
  ASSERT_NE(group, nullptr);
  // The panel canvas moved with the form's depth before the effect read it.
  EXPECT_EQ(group->sortingOrder, panel + 2);
}

TEST(AdaptationComponentTest, TheFactorFollowsTheSafeAreaShape) {
  struct Case {
    int width;
    int height;
    float factor;
  };
  // The expected factor is the height-to-width ratio divided by that of 720 by 1280. For 1080 by
  // 2340 this is 2.1667 / 1.7778 = 1.21875, while 1080 by 1920 has the same shape and gives 1. A
  // width of 0 gives 1 instead of a division by zero.
  for (const Case& c : std::vector<Case>{
           {720, 1280, 1.0f}, {1080, 2340, 1.21875f}, {1080, 1920, 1.0f}, {0, 100, 1.0f}}) {
    EXPECT_FLOAT_EQ(gobble::AdaptationComponent::ComputeFixedArgs(c.width, c.height), c.factor)
        << c.width << "x" << c.height;
  }
  gobble::AdaptationComponent adaptation;
  // The area given while the component is inactive is kept: the factor reads 1 until activation
  // and then shows the value for that area.
  adaptation.SetSafeArea(1080, 2340);
  EXPECT_FLOAT_EQ(adaptation.GetFixedArgs(), 1.0f);  // not active
  adaptation.SetActive(true);
  EXPECT_FLOAT_EQ(adaptation.GetFixedArgs(), 1.21875f);
}

TEST(AdaptationComponentTest, StartingTakesTheScreenUnlessASafeAreaWasGiven) {
  for (const bool given : {false, true}) {
    SCOPED_TRACE(given ? "safe area given" : "the screen");
    platform::ComponentRegistry registry;
    // The screen is 1080 by 2340 and the safe area given below is 1080 by 1920, so the factor
    // tells which of them was used: 1.21875 for the screen, 1 for the area.
    registry.Add<gobble::InputComponent>().SetDesignSpace(
        platform::DesignSpace(glm::vec2(1080.0f, 2340.0f)));
    auto& adaptation = registry.Add<gobble::AdaptationComponent>();
    // Given before StartAll, because the test is about whether starting overwrites it.
    if (given) adaptation.SetSafeArea(1080, 1920);
    gobble::GameEntry::InitCustomComponents(registry);
    registry.StartAll();
    adaptation.SetActive(true);
    EXPECT_FLOAT_EQ(adaptation.GetFixedArgs(), given ? 1.0f : 1.21875f);
    registry.ShutdownAll();
    gobble::GameEntry::Clear();
  }
}

}  // namespace
}  // namespace gobble_test

namespace gobble_test {
namespace {

TEST_F(UiHelpersTest, TheSplashFillsWithTheLoadAndGoesWhenHidden) {
  platform::GameObject* object = scenes.Persistent().CreateObject("Splash");
  // The object stays inactive while it is put together, so the handles and the scene-load
  // callbacks are all in place when activation starts the splash.
  object->SetActive(false);
  auto* group = object->AddComponent<platform::CanvasGroup>();
  auto* bar = object->AddComponent<platform::UiImage>();
  auto* splash = object->AddComponent<gobble::SplashComponent>();
  splash->splash = object->Handle();
  splash->cg = platform::ComponentHandle<platform::CanvasGroup>(group);
  splash->sliderImage = platform::ComponentHandle<platform::UiImage>(bar);
  int loadsStarted = 0;
  float progress = 0.0f;
  // The callbacks are static and hold references to the two local variables, so they must be
  // replaced before the test returns; the last line does that.
  gobble::SplashComponent::SetSceneLoad([&] { ++loadsStarted; }, [&] { return progress; });
  object->SetActive(true);
  EXPECT_EQ(gobble::SplashComponent::Instance(), splash);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);

  Run(0.5);  // ten opacity steps 20 ms apart (two frames each at 60 fps) and the waits
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_EQ(loadsStarted, 1);
  Run(0.5);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);  // no progress yet: the bar waits
  progress = 1.0f;
  Run(1.0);
  EXPECT_GE(bar->fillAmount, 0.78f);  // up to the drawn target, at most 0.95
  EXPECT_LE(bar->fillAmount, 0.95f);

  splash->Hide();
  // Hiding fills the bar to the end first, and the splash is still there at this point. The next
  // half second covers its fade-out and removal.
  Run(0.5);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
  Run(0.5);
  EXPECT_EQ(gobble::SplashComponent::Instance(), nullptr);
  // Hiding what is gone does nothing.
  if (gobble::SplashComponent* gone = gobble::SplashComponent::Instance()) gone->Hide();
  gobble::SplashComponent::SetSceneLoad({}, {});
}

}  // namespace
}  // namespace gobble_test

namespace gobble_test {
namespace {

// A launch quicker than the fade-in: the menu hides the splash while it is still faint. The
// panel goes on fading in as the bar fills and only then fades out, step by step, never
// jumping back up.
TEST_F(UiHelpersTest, ASplashHiddenDuringItsFadeInIsFullySeenBeforeItFades) {
  platform::GameObject* object = scenes.Persistent().CreateObject("Splash");
  object->SetActive(false);
  auto* group = object->AddComponent<platform::CanvasGroup>();
  auto* bar = object->AddComponent<platform::UiImage>();
  auto* splash = object->AddComponent<gobble::SplashComponent>();
  splash->splash = object->Handle();
  splash->cg = platform::ComponentHandle<platform::CanvasGroup>(group);
  splash->sliderImage = platform::ComponentHandle<platform::UiImage>(bar);
  // There is nothing to start and the progress is complete from the beginning, which stands for
  // the quickest possible load.
  gobble::SplashComponent::SetSceneLoad({}, [] { return 1.0f; });
  object->SetActive(true);
  // Three frames are enough for the opacity to leave 0 but far too few for its ten steps, so Hide
  // comes in the middle of the fade-in.
  Run(0.05);
  ASSERT_GT(group->alpha, 0.0f);
  ASSERT_LT(group->alpha, 0.5f);

  splash->Hide();
  float peak = group->alpha;
  float last = group->alpha;
  bool fading = false;
  // The limit of 180 frames, 3 s, ends the loop if the splash never goes; the check after the loop
  // then fails instead of the test hanging.
  for (int frame = 0; frame < 180 && gobble::SplashComponent::Instance() != nullptr; ++frame) {
    Frame();
    // The frame just run may have removed the splash, and its group and bar must not be read after
    // that.
    if (gobble::SplashComponent::Instance() == nullptr) break;
    const float alpha = group->alpha;
    // The first drop in opacity marks the start of the fade-out. On every frame that drops, the
    // bar must already be full.
    if (alpha < last) {
      fading = true;
      EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f) << "frame " << frame;
    }
    // Once the fade-out has begun the opacity may stay level between steps but not rise; the small
    // margin only allows for rounding.
    if (fading) {
      EXPECT_LE(alpha, last + 1e-6f) << "frame " << frame;
    }
    peak = std::max(peak, alpha);
    last = alpha;
  }
  EXPECT_EQ(gobble::SplashComponent::Instance(), nullptr);
  // The peak proves that the fade-in was completed although Hide was called while the panel was
  // still faint.
  EXPECT_FLOAT_EQ(peak, 1.0f);
  gobble::SplashComponent::SetSceneLoad({}, {});
}

}  // namespace
}  // namespace gobble_test
