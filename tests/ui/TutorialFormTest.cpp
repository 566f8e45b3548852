// The first-launch tutorial in the whole game: its nine steps on the game's events (each only
// in its own step), the hand and masks of every step, the "Guide" analytics, what its closing
// does, the real HUD presses that drive it, and an offscreen picture of the HUD with the hand.
#include "ads/AdsTestSupport.h"
#include "app/lib/qa/QaFormDriver.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "core/events/GameEndEventArgs.h"
#include "core/events/GameStartEventArgs.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/KcalComponent.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/FormManager.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/render/PngCodec.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/UiLayout.h"
#include "platform/uikit/UiSystem.h"
#include "ui/GameMainForm.h"
#include "ui/TutorialForm.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace gobble_test {
namespace {

using gobble::CustomEventId;
using gobble::GameEntry;
using gobble::TutorialForm;
using gobble::UIFormId;

// Frames run after each boot before a test looks for the HUD and the tutorial. Both launches of
// the second-launch test use the same count, so a missing tutorial is judged after the same wait
// in which the first launch shows it.
constexpr int kBootFrames = 240;

class TutorialFixture : public AdsGameFixture {
 protected:
  // A fresh player (created, as the creation form leaves it) on the game's first launch: the
  // HUD opens and opens the tutorial.
  void StartFresh(bool offscreen = false) {
    // The flag is stored before the game is built, so it is already there when Boot runs.
    SeedSettings([](platform::SettingsStore& store) {
      store.SetBool(gobble::Constant::Setting::IsCreatedPlayer, true);
    });
    gobble::GameOptions options = Options();
    if (offscreen) options.display = gobble::Display::Offscreen;
    game_ = std::make_unique<gobble::GameApp>(options);
    ASSERT_TRUE(game_->Boot());
    // A failed assertion on Boot returns from this helper only and the calling test goes on, so
    // each test checks Tutorial() for null before it uses the form.
    game_->RunFrames(kBootFrames);
    // The hero's own bites and the pop-ups are held, so every event is the test's.
    GameEntry::DataNode()->SetData(gobble::Constant::DataNode::IsOpenPopUp, true);
    game_->RunFrames(2);
  }
  // Looks the form up anew at each call. The result is null both when no such form is open and
  // when the open one has another type, so a test can also use it to show that the tutorial has
  // closed.
  TutorialForm* Tutorial() {
    return dynamic_cast<TutorialForm*>(gobble::UIExtension::GetUIForm(UIFormId::TutorialsForm));
  }
  gobble::GameMainForm* Hud() {
    return dynamic_cast<gobble::GameMainForm*>(
        gobble::UIExtension::GetUIForm(UIFormId::GameMainForm));
  }
  // Sends the event with the fixture as sender and runs one frame, so its handlers have run before
  // the caller checks the step. An event that a handler sends in turn can need one more frame, as
  // HideTutorial does in the closing test.
  void Fire(CustomEventId id) {
    gobble::FireCustom(*GameEntry::Event(), this, id);
    game_->RunFrames(1);
  }
  // The payload goes out as int64_t, which is how these tests send Kcal and Coin. FoodUnlock and
  // FoodChange go through FireInt as int32_t, so choose the helper by the payload type of the
  // event.
  void FireLong(CustomEventId id, int64_t value) {
    gobble::FireCustom(*GameEntry::Event(), this, id, value);
    game_->RunFrames(1);
  }
  void FireInt(CustomEventId id, int32_t value) {
    gobble::FireCustom(*GameEntry::Event(), this, id, value);
    game_->RunFrames(1);
  }
  // Presses a button of the real HUD, named as in "GameMainForm/@OnSellButtonClick". A button that
  // is not found fails the test with the driver's reason and gives false; otherwise the result is
  // what Press() returned. The two frames let the events raised by the press reach the tutorial
  // before the caller checks its step.
  bool Press(const std::string& path) {
    std::string why;
    platform::Button* button = gobble::QaFormDriver(GameEntry::UI()).FindButton(path, why);
    EXPECT_NE(button, nullptr) << why;
    if (button == nullptr) return false;
    const bool pressed = button->Press();
    game_->RunFrames(2);
    return pressed;
  }
  // Gives the steps of the "Guide" events in the order DesignEvents lists them. An event without a
  // Step becomes -1, which is no step of the tutorial, so the comparison with the expected list
  // fails visibly. A missing Level reads as an empty string and fails the check as well.
  std::vector<int> GuideSteps() const {
    std::vector<int> steps;
    for (const auto& event : DesignEvents("Guide")) {
      EXPECT_EQ(event["customFields"].value("Level", ""), "00001");
      steps.push_back(event["customFields"].value("Step", -1));
    }
    return steps;
  }
  // A handle whose object no longer exists counts as inactive, so callers need no null check of
  // their own.
  static bool Active(platform::ObjectHandle h) {
    const platform::GameObject* o = h.Get();
    return o != nullptr && o->ActiveSelf();
  }

  // The hand of step `step` (1..7): on its marker, with its animation, and the masks it asks.
  void ExpectHandOf(TutorialForm& form, int32_t step) {
    SCOPED_TRACE("step " + std::to_string(step));
    // The sizes are asserted before any indexing: step 1 reads handPos[0], step 7 reads
    // handPos[6], and masks 0 to 3 are read further down.
    ASSERT_EQ(form.handPos.size(), 7u);
    ASSERT_EQ(form.maskGroup.size(), 4u);
    ASSERT_TRUE(Active(form.hand));
    const platform::GameObject* handObject = form.hand.Get();
    const platform::GameObject* markerObject = form.handPos[static_cast<size_t>(step - 1)].Get();
    ASSERT_NE(handObject, nullptr);
    ASSERT_NE(markerObject, nullptr);
    const auto* hand = handObject->GetComponent<platform::RectTransform>();
    const auto* marker = markerObject->GetComponent<platform::RectTransform>();
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(hand->anchorMin, marker->anchorMin);
    EXPECT_EQ(hand->anchoredPosition, marker->anchoredPosition);
    const platform::BoneAnimation2D* bones = form.sg.Get();
    ASSERT_NE(bones, nullptr);
    // The condition groups as (step == 1 || step == 4) ? 1 : 0, so the two steps that wait for
    // kcal play animation 1 and the other five play animation 0.
    EXPECT_EQ(bones->CurrentAnimation(), step == 1 || step == 4 ? 1 : 0);
    EXPECT_TRUE(bones->Loop());
    // Together the four checks give masks 0, 1 and 2 in steps 1, 2, 4 and 5, masks 0 and 1 in step
    // 3, masks 1 and 2 in step 6, and masks 1, 2 and 3 in step 7.
    EXPECT_EQ(Active(form.maskGroup[0]), step <= 5);
    EXPECT_TRUE(Active(form.maskGroup[1])) << "mask 1 stays as the layout has it";
    EXPECT_EQ(Active(form.maskGroup[2]), step != 3);
    EXPECT_EQ(Active(form.maskGroup[3]), step == 7);
  }
};

// One event of a walk and the step expected after it. The kind picks Fire, FireLong or FireInt; a
// Plain event ignores the value, although failure messages still print it. A stepAfter equal to
// the step before means that the event must be ignored, and 9 means that the form must be gone.
struct Trigger {
  enum Kind { Plain, Long, Int } kind;
  CustomEventId id;
  int64_t value;
  int32_t stepAfter;
};

// The name becomes the suffix of the test's name, so it has to be unique and made of letters and
// digits without spaces.
struct WalkCase {
  const char* name;
  std::vector<Trigger> triggers;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// WalkCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WalkCase& c, std::ostream* os) {
  *os << c.name;
}

class TutorialWalk : public TutorialFixture, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(TutorialWalk, EachEventCountsOnlyInItsStep) {
  StartFresh();
  TutorialForm* form = Tutorial();
  ASSERT_NE(form, nullptr) << "the HUD did not open the tutorial";
  ASSERT_EQ(form->HandStep(), 1) << "the hero's bites before the hold moved it on";
  ASSERT_EQ(form->SkeletonAnimationGroup().size(), 2u);
  ExpectHandOf(*form, 1);
  // Builds the expected analytics beside the walk. Step 1 is reported by the opening itself,
  // before any trigger, and afterwards only a change of step adds an entry. The first walk ends
  // with 1 to 9, the second with 1, 2, 3, 4, 6.
  std::vector<int> sent{1};
  for (const Trigger& t : GetParam().triggers) {
    // Read before the event is fired, because the messages and the comparison below need the old
    // step and the form cannot be asked any more once the last event has closed it.
    const int32_t before = form->HandStep();
    if (t.kind == Trigger::Plain) Fire(t.id);
    if (t.kind == Trigger::Long) FireLong(t.id, t.value);
    if (t.kind == Trigger::Int) FireInt(t.id, static_cast<int32_t>(t.value));
    const std::string what = std::string(gobble::ToString(t.id)) + " " + std::to_string(t.value) +
                             " in step " + std::to_string(before);
    // From here on the form pointer must not be used, so the walk stops. A trigger with 9
    // therefore has to be the last of its case; any after it would not run.
    if (t.stepAfter == 9) {
      EXPECT_EQ(Tutorial(), nullptr) << what << ": the last step closes the form at once";
      sent.push_back(9);
      break;
    }
    ASSERT_EQ(form->HandStep(), t.stepAfter) << what;
    // A skipped step is not reported: 12 coins in step 4 lead to 6, and the list gets 6 without a
    // 5.
    if (t.stepAfter != before) sent.push_back(t.stepAfter);
    if (t.stepAfter <= 7) {
      ExpectHandOf(*form, t.stepAfter);
    } else {
      // Step 8 has no marker. The hand is hidden and so are all the masks, including mask 1, which
      // steps 1 to 7 leave on.
      EXPECT_FALSE(Active(form->hand));
      for (platform::ObjectHandle mask : form->maskGroup) EXPECT_FALSE(Active(mask)) << what;
    }
  }
  EXPECT_EQ(GuideSteps(), sent);
}

using K = Trigger::Kind;
// Each walk mixes the event a step waits for with events that must leave it alone. The threshold
// of 10 is tried from both sides: 9 kcal keep step 1 and 10 end it, 9 coins keep step 5 and 10 end
// it. In step 3 a FoodChange with the same food id does nothing, while the FoodUnlock moves on to
// 4.
INSTANTIATE_TEST_SUITE_P(
    Walks, TutorialWalk,
    ::testing::Values(WalkCase{"AllNineSteps",
                               {{K::Plain, CustomEventId::Sell, 0, 1},
                                {K::Long, CustomEventId::Kcal, 9, 1},
                                {K::Long, CustomEventId::Kcal, 10, 2},
                                {K::Long, CustomEventId::Coin, 500, 2},
                                {K::Int, CustomEventId::FoodUnlock, 2, 2},
                                {K::Plain, CustomEventId::Sell, 0, 3},
                                {K::Long, CustomEventId::Kcal, 100, 3},
                                {K::Long, CustomEventId::Coin, 100, 3},
                                {K::Int, CustomEventId::FoodChange, 2, 3},
                                {K::Int, CustomEventId::FoodUnlock, 2, 4},
                                {K::Long, CustomEventId::Kcal, 10, 5},
                                {K::Long, CustomEventId::Kcal, 50, 5},
                                {K::Long, CustomEventId::Coin, 9, 5},
                                {K::Long, CustomEventId::Coin, 10, 6},
                                {K::Plain, CustomEventId::Upgrade, 0, 6},
                                {K::Plain, CustomEventId::OpenUpgradeForm, 0, 7},
                                {K::Plain, CustomEventId::CloseUpgradeForm, 0, 7},
                                {K::Plain, CustomEventId::Upgrade, 0, 8},
                                {K::Plain, CustomEventId::OpenUpgradeForm, 0, 8},
                                {K::Plain, CustomEventId::CloseUpgradeForm, 0, 9}}},
                      // Coins count in step 1 as kcal do; in step 4 they skip the kcal step.
                      WalkCase{"CoinsSkipTheKcalStep",
                               {{K::Long, CustomEventId::Coin, 10, 2},
                                {K::Plain, CustomEventId::Sell, 0, 3},
                                {K::Int, CustomEventId::FoodUnlock, 3, 4},
                                {K::Long, CustomEventId::Kcal, 9, 4},
                                {K::Long, CustomEventId::Coin, 12, 6}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TutorialFixture, ClosingShowsTheHeightLinesAndRestartsTheAdClock) {
  StartFresh();
  TutorialForm* form = Tutorial();
  ASSERT_NE(form, nullptr);
  gobble::GameMainForm* hud = Hud();
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(Active(hud->line1Trans)) << "the first open hides the height lines";
  EXPECT_FALSE(Active(hud->line2Trans));
  // The shortest way to step 8: kcal lead to 2, the sale to 3, the unlock to 4, the coins straight
  // to 6, the opened upgrade form to 7 and the upgrade to 8.
  FireLong(CustomEventId::Kcal, 10);
  Fire(CustomEventId::Sell);
  FireInt(CustomEventId::FoodUnlock, 2);
  FireLong(CustomEventId::Coin, 10);
  Fire(CustomEventId::OpenUpgradeForm);
  Fire(CustomEventId::Upgrade);
  ASSERT_EQ(form->HandStep(), 8);
  // Both values are set to the opposite of what the closing should leave, so the checks below
  // cannot pass merely because nothing happened.
  Time().SetCurrentAdSeconds(17.0f);
  Time().SetIsTimeFlow(false);
  Fire(CustomEventId::CloseUpgradeForm);
  game_->RunFrames(1);  // HideTutorial reaches the HUD at the next dispatch
  EXPECT_FALSE(gobble::UIExtension::HasUIForm(UIFormId::TutorialsForm));
  EXPECT_TRUE(Active(hud->line1Trans));
  EXPECT_TRUE(Active(hud->line2Trans));
  // The limit is not exactly 0, since the clock runs again and may already have counted the frames
  // after the restart.
  EXPECT_LT(Time().GetCurrentAdSeconds(), 0.1f);
  EXPECT_TRUE(Time().IsTimeFlow());
}

// While play stands still (the contest, a settlement, the network blocker) the hand and the
// masks are not shown over it and take no touches; when play comes back so do they, at the
// step they were at.
TEST_F(TutorialFixture, PlayStoppingHidesTheHandAndMasksUntilItStartsAgain) {
  StartFresh();
  TutorialForm* form = Tutorial();
  ASSERT_NE(form, nullptr);
  game_->RunFrames(60);
  const platform::CanvasGroup* group = form->CachedCanvasGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->blocksRaycasts);

  GameEntry::Event()->Fire(this, gobble::GameEndEventArgs::Create());
  game_->RunFrames(2);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->blocksRaycasts);
  FireLong(CustomEventId::Kcal, 10);
  EXPECT_EQ(form->HandStep(), 2) << "hidden, it still follows the steps";

  GameEntry::Event()->Fire(this, gobble::GameStartEventArgs::Create());
  game_->RunFrames(2);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_EQ(form->HandStep(), 2);
}

TEST_F(TutorialFixture, TheHudsOwnButtonsLeadThroughTheFirstSteps) {
  StartFresh();
  TutorialForm* form = Tutorial();
  ASSERT_NE(form, nullptr);
  gobble::FoodComponent* food = GameEntry::Food();
  // Read before the purchase, because buying the food changes which one is the next target.
  const int64_t price = food->GetCoinValue(food->GetTargetUnlockFoodId());
  ASSERT_GT(price, 0);

  // The 5 extra kcal decide the path. Sold and then reduced by the price, they leave 5 coins,
  // which is below the 10 that would carry step 4 straight on to 6, so step 4 can be observed by
  // itself.
  GameEntry::Kcal()->InitKcal(price + 5);
  GameEntry::Kcal()->UpdateAllKcalUI();
  game_->RunFrames(2);
  ASSERT_EQ(form->HandStep(), 2);
  // The sale: kcal 0, the coins, then Sell, in that order.
  ASSERT_TRUE(Press("GameMainForm/@OnSellButtonClick"));
  ASSERT_EQ(form->HandStep(), 3);
  // Buying the next food leaves 5 coins: the unlock moves on, the balance is not enough for 6.
  ASSERT_TRUE(Press("GameMainForm/@OnUnlockNextFoodWithMoneyButtonClick"));
  EXPECT_EQ(GameEntry::Coin()->GetAllCoin(), 5);
  ASSERT_EQ(form->HandStep(), 4);
  // 30 kcal are enough to end step 4, and their sale lifts the coins above the 10 that end step 5.
  GameEntry::Kcal()->InitKcal(30);
  GameEntry::Kcal()->UpdateAllKcalUI();
  game_->RunFrames(2);
  ASSERT_EQ(form->HandStep(), 5);
  ASSERT_TRUE(Press("GameMainForm/@OnSellButtonClick"));
  ASSERT_EQ(form->HandStep(), 6);
  ASSERT_TRUE(Press("GameMainForm/@OnUpgradeButtonClick"));
  EXPECT_EQ(form->HandStep(), 7);
}

// Where the hand's fingertip is on screen (framebuffer pixels), from the last frame drawn.
std::optional<glm::vec2> Fingertip(gobble::GameApp& game, const TutorialForm& form) {
  const platform::GameObject* hand = form.hand.Get();
  if (hand == nullptr) return std::nullopt;
  for (const platform::UiElement& e : game.Ui().Layout().Elements()) {
    if (e.object == nullptr || e.object->Name() != "Tip") continue;
    for (const platform::GameObject* o = e.object; o != nullptr; o = o->Parent())
      if (o == hand) return e.screen.Center();
  }
  return std::nullopt;
}

// The name of the button a touch at `point` reaches, "" for none (a touch on the eating area).
std::string ButtonUnder(gobble::GameApp& game, glm::vec2 point) {
  const platform::UiElement* hit = game.Ui().Layout().Raycast(point);
  if (hit == nullptr) return "";
  for (const platform::GameObject* o = hit->object; o != nullptr; o = o->Parent())
    if (o->GetComponent<platform::Button>() != nullptr) return o->Name();
  return "(" + hit->object->Name() + ", no button)";
}

// A player who does what the hand shows: at every step the fingertip is on the control the
// step asks for, no mask is in the way, and a finger's tap there moves the tutorial on.
TEST_F(TutorialFixture, TappingWhereTheHandPointsWalksThroughEveryStep) {
  StartFresh();
  TutorialForm* form = Tutorial();
  ASSERT_NE(form, nullptr);
  platform::ScriptedTouchSource finger;
  game_->SetTouchSource([&finger](platform::TouchState& touches) { finger.Pump(touches); });
  gobble::FoodComponent* food = GameEntry::Food();
  const int64_t price = food->GetCoinValue(food->GetTargetUnlockFoodId());
  struct Step {
    int32_t step;
    const char* control;  // "" the eating area
  };
  const Step steps[] = {{1, ""},           {2, "SellButton"},    {3, "NextFood"},  {4, ""},
                        {5, "SellButton"}, {6, "UpgradeButton"}, {7, "CoinButton"}};
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(s.step));
    ASSERT_EQ(form->HandStep(), s.step);
    game_->RunFrames(20);  // past a fade-in
    const std::optional<glm::vec2> tip = Fingertip(*game_, *form);
    ASSERT_TRUE(tip.has_value()) << "the hand's fingertip was not drawn";
    const std::string under = ButtonUnder(*game_, *tip);
    if (s.control[0] == '\0') {
      // The eating area: a tap there is a bite, no control takes it.
      EXPECT_EQ(under, "");
      GameEntry::Kcal()->InitKcal(s.step == 1 ? price + 5 : 30);
      GameEntry::Kcal()->UpdateAllKcalUI();
      game_->RunFrames(2);
      continue;
    }
    // The control, or a part of it, with nothing over it.
    bool onIt = under == s.control;
    if (!onIt && s.step == 7) onIt = under.find("Coin") != std::string::npos;
    EXPECT_TRUE(onIt) << "the hand points at '" << under << "', not " << s.control;
    finger.Tap(*tip);
    game_->RunFrames(6);
    EXPECT_EQ(form->HandStep(), s.step + 1) << "the tap where the hand points did nothing";
    if (form->HandStep() != s.step + 1) return;
  }
}

TEST_F(TutorialFixture, OnlyTheFirstOpenOfTheFirstLaunchShowsIt) {
  StartFresh();
  ASSERT_NE(Tutorial(), nullptr);
  gobble::GameMainForm* hud = Hud();
  ASSERT_NE(hud, nullptr);
  // A second open of the HUD in the same run.
  Tutorial()->Close(true);
  gobble::UIExtension::CloseUIForm(*hud);
  game_->RunFrames(2);
  gobble::UIExtension::OpenUIForm(UIFormId::GameMainForm);
  game_->RunFrames(5);
  ASSERT_NE(Hud(), nullptr);
  EXPECT_EQ(Tutorial(), nullptr);

  // The first game is destroyed before the next is built. Assigning the new one directly would
  // construct it while the old one still existed.
  game_.reset();
  // Nothing is seeded this time: the second launch has to work with the settings the first one
  // left behind.
  game_ = std::make_unique<gobble::GameApp>(Options());
  ASSERT_TRUE(game_->Boot());
  game_->RunFrames(kBootFrames);
  ASSERT_NE(Hud(), nullptr);
  EXPECT_EQ(Tutorial(), nullptr) << "the second launch has no tutorial";
  EXPECT_FALSE(platform::Log::CapturedContains(platform::LogLevel::Error, "TutorialForm"));
}

constexpr float kColourTolerance = 0.12f;

TEST_F(TutorialFixture, OffscreenPicturesOfTheFreshHudWithTheHand) {
  StartFresh(/*offscreen=*/true);
  if (!game_->CanScreenshot()) GTEST_SKIP() << "no GL on this machine";
  ASSERT_NE(Tutorial(), nullptr);
  const glm::vec3 skin(1.0f, 0.84f, 0.68f);
  const glm::vec3 sellGreen(0.30f, 0.78f, 0.36f);
  // The fingertip of each pictured step (the control it points at); the palm sits 30 right of
  // and 120 below it whatever the frame of the hand's animation.
  struct Shot {
    int32_t step;
    glm::vec2 tip;
  } shots[] = {
      {1, {420.0f, 680.0f}}, {2, {575.0f, 970.0f}}, {3, {340.0f, 970.0f}}, {6, {624.0f, 390.0f}}};
  for (const Shot& s : shots) {
    SCOPED_TRACE("step " + std::to_string(s.step));
    if (s.step == 2) FireLong(CustomEventId::Kcal, 10);
    if (s.step == 3) Fire(CustomEventId::Sell);
    if (s.step == 6) {
      FireInt(CustomEventId::FoodUnlock, 2);
      FireLong(CustomEventId::Coin, 10);
    }
    ASSERT_EQ(Tutorial()->HandStep(), s.step);
    game_->RunFrames(30);  // past the fade-in, some way into the animation
    const platform::Image image = Picture("hud-tutorial-" + std::to_string(s.step) + ".png");
    ASSERT_TRUE(image.IsValid());
    EXPECT_TRUE(Near(At(image, s.tip.x + 30.0f, s.tip.y + 120.0f), skin, kColourTolerance));
    // The upgrade button's green face under its mask until step 6 lifts it.
    EXPECT_TRUE(Near(At(image, 575.0f, 345.0f),
                     s.step <= 5 ? glm::vec3(0.14f, 0.34f, 0.22f) : sellGreen, kColourTolerance));
    // The sell button is never masked.
    EXPECT_TRUE(Near(At(image, 475.0f, 1025.0f), sellGreen, kColourTolerance));
  }
}

}  // namespace
}  // namespace gobble_test
