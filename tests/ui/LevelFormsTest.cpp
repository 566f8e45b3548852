// The level chooser's pages, the number pad, the debug form and its hidden opener in the
// whole game booted headless, and offscreen pictures of the chooser and the debug form.
#include "ads/AdsTestSupport.h"

#include "app/lib/qa/QaFormDriver.h"
#include "contest/LevelComponent.h"
#include "contest/StarComponent.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "gameplay/CoinComponent.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/DebugConsole.h"
#include "platform/framework/ProcedureMachine.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/UiText.h"
#include "ui/level/ChooseLevelForm.h"
#include "ui/level/DebugForm.h"
#include "ui/level/EditorChooseLevelForm.h"
#include "ui/level/LevelCellView.h"
#include "ui/level/LevelRowCellView.h"
#include "ui/level/LevelScrollerController.h"
#include "ui/level/OpenDebug.h"

#include <glm/glm.hpp>

#include <numeric>
#include <string>
#include <vector>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using gobble::LevelScrollerController;
using gobble::UIFormId;

// Both the headless tests and the offscreen pictures boot for this many frames, so they start from
// the same point in the game's start-up.
constexpr int kBootFrames = 240;

// Null-safe steps through the object tree, for the checks below.
platform::GameObject* ChildOf(platform::GameObject* object, size_t index) {
  // The null test comes first, so a missing parent is never dereferenced, and an index past the
  // end gives null as well. That lets calls nest: in ChildOf(ChildOf(page.tip, 0), 1) a gap at
  // either level comes out as null instead of crashing the test.
  return object != nullptr && index < object->ChildCount() ? object->ChildAt(index) : nullptr;
}
platform::GameObject* ChildOf(const platform::ObjectHandle& handle, size_t index) {
  return ChildOf(handle.Get(), index);
}
// Null reads as inactive. EXPECT_TRUE therefore also proves that the object exists, while
// EXPECT_FALSE holds for a missing object too.
bool ActiveSelf(const platform::GameObject* object) {
  return object != nullptr && object->ActiveSelf();
}
bool ActiveSelf(const platform::ObjectHandle& handle) {
  return ActiveSelf(handle.Get());
}
std::string TextOn(const platform::GameObject* object) {
  const platform::UiText* text =
      object != nullptr ? object->GetComponent<platform::UiText>() : nullptr;
  return text != nullptr ? text->text : "<none>";
}
std::string TextOf(const platform::ComponentHandle<platform::UiText>& handle) {
  const platform::UiText* text = handle.Get();
  return text != nullptr ? text->text : "<none>";
}

// ---------------------------------------------------------------------------------------------
// Pages

struct PageCase {
  const char* name;
  // How many star entries go into BuildPages, every one of them -1.
  size_t entries;
  size_t pages;
  size_t lastPageLevels;
  // The unlockedCount expected on the last page, taken from the totals list in the test below.
  int32_t lastPageNeeds;
  // Whether building the pages must log a warning; false means that it must log none.
  bool warns;
};

class LevelPages : public ::testing::TestWithParam<PageCase> {};

// Ten levels fill a page, and a remainder gets a shorter page of its own. The nine totals serve
// pages one to nine by position; a tenth page has no total and reuses the last one, 80.
TEST_P(LevelPages, EveryStarEntryLandsOnAPage) {
  const PageCase& c = GetParam();
  platform::Log::StartCapture();
  // Read once before the call and compared as a difference, so warnings logged earlier do not
  // count.
  const auto warningsBefore = platform::Log::WarningCount();
  std::vector<int32_t> stars(c.entries, -1);
  const std::vector<int32_t> totals{0, 10, 20, 30, 40, 50, 60, 70, 80};
  const auto pages = LevelScrollerController::BuildPages(stars, totals);
  ASSERT_EQ(pages.size(), c.pages);
  // The case with no entries yields no pages, and back() on an empty vector is undefined.
  if (!pages.empty()) {
    EXPECT_EQ(pages.back().levelGroup.size(), c.lastPageLevels);
    EXPECT_EQ(pages.back().starIdGroup.size(), c.lastPageLevels);
    // Level numbers start at 1 and run on across pages, so the last one equals the number of
    // entries: 25 entries end at level 25.
    EXPECT_EQ(pages.back().levelGroup.back(), static_cast<int32_t>(c.entries));
    EXPECT_EQ(pages.back().unlockedCount, c.lastPageNeeds);
  }
  // Compares two bools, so an unexpected warning fails the case just as a missing one does.
  EXPECT_EQ(platform::Log::WarningCount() > warningsBefore, c.warns);
  platform::Log::StopCapture();
}

// Warnings are due in two situations: a last page that is not full (25 entries make 10, 10 and 5)
// and more pages than totals (100 entries make ten pages for nine totals). Spare totals are fine,
// as with 30 entries, which use three of the nine. The names become part of the test names, so
// they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Counts, LevelPages,
                         ::testing::Values(PageCase{"Thirty", 30, 3, 10, 20, false},
                                           PageCase{"Ninety", 90, 9, 10, 80, false},
                                           PageCase{"TwentyFive", 25, 3, 5, 20, true},
                                           PageCase{"Hundred", 100, 10, 10, 80, true},
                                           PageCase{"NinetyFive", 95, 10, 5, 80, true},
                                           PageCase{"None", 0, 0, 0, 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(LevelPagesOrder, PageTwoHoldsLevelsElevenToTwentyAndNeedsTen) {
  std::vector<int32_t> stars(30);
  // Each entry holds its own index, so a page that starts one place too early or late shows up at
  // once: level 11 must come with entry 10.
  std::iota(stars.begin(), stars.end(), 0);
  const auto pages = LevelScrollerController::BuildPages(stars, {0, 10, 20});
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[1].levelGroup.front(), 11);
  EXPECT_EQ(pages[1].levelGroup.back(), 20);
  EXPECT_EQ(pages[1].starIdGroup.front(), 10);
  EXPECT_EQ(pages[1].unlockedCount, 10);
}

// ---------------------------------------------------------------------------------------------
// Forms in the game

class LevelFormsFixture : public AdsGameFixture {
 protected:
  // The settings are seeded before Launch so that the booting game finds them, and the probe is
  // attached once the game runs. With an empty list no StarGroup is written at all, which is
  // different from saving an empty one.
  void Start(std::vector<int32_t> stars = {}) {
    SeedSettings([&](platform::SettingsStore& store) {
      store.SetBool(gobble::Constant::Setting::IsCreatedPlayer, true);
      store.SetInt(gobble::Constant::Setting::GameOpenCount, 1);
      if (!stars.empty()) store.SetObject(gobble::Constant::Setting::StarGroup, stars);
    });
    Launch(kBootFrames);
    AttachProbe();
  }
  // Opens a form and returns it as its concrete type. A form of another type makes the
  // dynamic_cast give null, so callers assert on the result before using it.
  template <class Form>
  Form* Open(UIFormId id) {
    EXPECT_TRUE(gobble::UIExtension::OpenUIForm(id).has_value());
    // The form need not exist as soon as the request returns, so frames run until it appears, 30
    // at most. Two more follow before a test looks at it.
    for (int i = 0; i < 30 && !gobble::UIExtension::HasUIForm(id); ++i) game_->RunFrame();
    game_->RunFrames(2);
    return dynamic_cast<Form*>(gobble::UIExtension::GetUIForm(id));
  }
  bool IsOpen(UIFormId id) { return gobble::UIExtension::HasUIForm(id); }
  // Paths name either an object inside a form or, after "@", a click handler with its argument in
  // brackets. A button that is not found fails the test with the driver's reason, but does not end
  // it.
  platform::Button* Find(const std::string& path) {
    std::string why;
    platform::Button* button = gobble::QaFormDriver(GameEntry::UI()).FindButton(path, why);
    EXPECT_NE(button, nullptr) << why;
    return button;
  }
  // A missing button has already been reported by Find, so here it is only skipped. The frame
  // afterwards lets the game act on the press before the next check.
  void Click(const std::string& path) {
    if (platform::Button* button = Find(path)) {
      EXPECT_TRUE(button->Press());
    }
    game_->RunFrame();
  }
  std::string Procedure() {
    return game_->Registry().Get<platform::ProcedureMachine>()->CurrentProcedureName();
  }
  int32_t Level() { return GameEntry::Level()->ShowPlayerLevel(); }
};

TEST_F(LevelFormsFixture, TheChooserShowsOpenAndLockedPagesAndPicksALevel) {
  // The shipped Level table has ten rows: one page. Levels 1 and 2 rated (3 and 1 stars).
  Start({3, 1, 0, -1, -1, -1, -1, -1, -1, -1});
  auto* form = Open<gobble::ChooseLevelForm>(UIFormId::ChooseLevelForm);
  ASSERT_NE(form, nullptr);
  // Stars 3 + 1 + 0 make 4, and the -1 entries take nothing away. The 30 is ten levels at three
  // stars each.
  EXPECT_EQ(TextOf(form->starText), "4/30");
  std::vector<gobble::LevelCellView*> pages;
  form->Owner()->GetComponentsInChildren(pages);
  ASSERT_EQ(pages.size(), 1u);
  gobble::LevelCellView& page = *pages[0];
  EXPECT_TRUE(page.IsOpened());
  // The tip's first child belongs to an open page and its second to a locked one; exactly one of
  // them may show.
  EXPECT_TRUE(ActiveSelf(ChildOf(page.tip, 0)));
  EXPECT_FALSE(ActiveSelf(ChildOf(page.tip, 1)));
  EXPECT_EQ(TextOn(ChildOf(ChildOf(page.tip, 0), 1)), "4/30");

  std::vector<gobble::LevelRowCellView*> buttons;
  page.Owner()->GetComponentsInChildren(buttons);
  ASSERT_EQ(buttons.size(), 10u);
  // Counts the lit stars of one level button, 0 to 3. Each of the three star objects has a second
  // child that is active when lit; if the whole group is hidden the answer is 0.
  const auto lit = [](gobble::LevelRowCellView& b) {
    int count = 0;
    if (!ActiveSelf(b.star)) return 0;
    for (size_t i = 0; i < 3; ++i) count += ActiveSelf(ChildOf(ChildOf(b.star, i), 1)) ? 1 : 0;
    return count;
  };
  EXPECT_EQ(lit(*buttons[0]), 3);
  EXPECT_EQ(lit(*buttons[1]), 1);
  EXPECT_EQ(lit(*buttons[2]), 0);
  EXPECT_TRUE(ActiveSelf(ChildOf(buttons[2]->value, 0))) << "0 stars: the number shows";
  EXPECT_EQ(TextOn(ChildOf(buttons[2]->value, 0)), "3");
  // An entry of 0 and one of -1 differ: level 3 with 0 stars is open and shows its number, level 4
  // with -1 is masked and shows the lock instead.
  EXPECT_TRUE(ActiveSelf(buttons[3]->mask)) << "never rated: masked";
  EXPECT_TRUE(ActiveSelf(ChildOf(buttons[3]->value, 1))) << "with the lock sign";
  EXPECT_FALSE(ActiveSelf(ChildOf(buttons[3]->value, 0)));

  // Level 3: set and saved; the main scene goes back through the menu.
  ASSERT_EQ(Procedure(), "ProcedureMain");
  buttons[2]->OnChooseButtonClick();
  EXPECT_EQ(Level(), 3);
  EXPECT_EQ(Settings()["Setting.GameLevel"], 3);
  // The scene change takes some frames. The loop stops as soon as the main procedure is left, and
  // the limit of 300 turns a change that never comes into a failed check, not a hang.
  for (int i = 0; i < 300 && Procedure() == "ProcedureMain"; ++i) game_->RunFrame();
  EXPECT_NE(Procedure(), "ProcedureMain");
}

TEST_F(LevelFormsFixture, APageWithNoRatedLevelShowsTheStarsItNeeds) {
  Start(std::vector<int32_t>(10, -1));
  auto* form = Open<gobble::ChooseLevelForm>(UIFormId::ChooseLevelForm);
  ASSERT_NE(form, nullptr);
  std::vector<gobble::LevelCellView*> pages;
  form->Owner()->GetComponentsInChildren(pages);
  ASSERT_EQ(pages.size(), 1u);
  // The page needs 0 stars and is still locked: what opens it is a rated level, and all ten
  // entries are -1.
  EXPECT_FALSE(pages[0]->IsOpened());
  platform::GameObject* locked = ChildOf(pages[0]->tip, 1);
  EXPECT_TRUE(ActiveSelf(locked));
  EXPECT_EQ(TextOn(ChildOf(locked, 1)), "0");
  EXPECT_EQ(TextOf(form->starText), "0/30");
}

TEST_F(LevelFormsFixture, TheNumberPadTypesALevelAndRefusesWhatIsNotOne) {
  Start();
  auto* pad = Open<gobble::EditorChooseLevelForm>(UIFormId::EditorChooseLevelForm);
  ASSERT_NE(pad, nullptr);
  platform::GameObject* group = pad->numberGroup.Get();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->ChildCount(), 10u);
  for (size_t k = 0; k < 10; ++k) {
    std::vector<platform::UiText*> labels;
    group->ChildAt(k)->GetComponentsInChildren(labels);
    ASSERT_FALSE(labels.empty());
    // The keys run 1 to 9 and then 0, so an object's number is one behind its label: Digit0 types
    // 1, Digit1 types 2 and Digit9 types 0.
    EXPECT_EQ(labels.front()->text, std::to_string((k + 1) % 10));
  }
  // The limit is not the number of table rows: level 12, typed further down, is accepted although
  // the table has ten.
  EXPECT_EQ(gobble::EditorChooseLevelForm::MaxLevel(), 1000) << "ten levels in the table";

  struct Refused {
    std::vector<int> digits;
  };
  // In order: nothing typed, a zero below the range, 1001 just above it, and eleven nines, a value
  // too large for a 32-bit integer.
  const std::vector<Refused> refusals{Refused{{}}, Refused{{0}}, Refused{{1, 0, 0, 1}},
                                      Refused{{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}}};
  for (const Refused& refused : refusals) {
    for (int digit : refused.digits) pad->OnNumberButtonClick(digit);
    EXPECT_LE(pad->ShowStr().size(), gobble::EditorChooseLevelForm::kMaxDigits);
    pad->OnEnterButtonClick();
    EXPECT_EQ(Level(), 1) << "nothing changes for '" << pad->ShowStr() << "'";
    // A refusal puts the hint on the display but empties the typed string, so the next round
    // starts from nothing and the hint never becomes part of the input.
    EXPECT_EQ(TextOf(pad->showText), "Type a level from 1 to 1000");
    EXPECT_TRUE(pad->ShowStr().empty());
  }
  EXPECT_EQ(Procedure(), "ProcedureMain");
  EXPECT_EQ(platform::Log::ErrorCount(), 0);

  // 1, 2, Clear, 1, 2, Enter: level 12, saved, and back to the menu.
  Click("EditorChooseLevelForm/Panel/NumberGroup/Digit0");
  Click("EditorChooseLevelForm/Panel/NumberGroup/Digit1");
  EXPECT_EQ(TextOf(pad->showText), "12");
  Click("EditorChooseLevelForm/@OnClearButtonClick");
  // Clear leaves the display blank; the hint belongs to a refused Enter only.
  EXPECT_EQ(TextOf(pad->showText), "");
  Click("EditorChooseLevelForm/Panel/NumberGroup/Digit0");
  Click("EditorChooseLevelForm/Panel/NumberGroup/Digit1");
  Click("EditorChooseLevelForm/@OnEnterButtonClick");
  EXPECT_EQ(Level(), 12);
  EXPECT_EQ(Settings()["Setting.GameLevel"], 12);
  for (int i = 0; i < 300 && Procedure() == "ProcedureMain"; ++i) game_->RunFrame();
  EXPECT_NE(Procedure(), "ProcedureMain");
}

TEST_F(LevelFormsFixture, TheDebugFormsButtonsDoWhatTheySay) {
  Start();
  auto* form = Open<gobble::DebugForm>(UIFormId::DebugForm);
  ASSERT_NE(form, nullptr);
  // Opening the form must send this event exactly once, and its data must carry a FoodId.
  const auto opened = DesignEvents("OPEN_DEBUG");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].dump().find("FoodId"), std::string::npos) << opened[0].dump();
  EXPECT_EQ(TextOf(form->stateText), "Level 1 · Coins 0 · Free ads off");

  Click("DebugForm/@OnLogButtonClick");
  ASSERT_NE(GameEntry::Debugger(), nullptr);
  EXPECT_TRUE(GameEntry::Debugger()->IsVisible());
  Click("DebugForm/@OnFreeRewardAdsButtonClick");
  EXPECT_TRUE(Ads().IsFreeRewardAds());
  EXPECT_EQ(TextOf(form->stateText), "Level 1 · Coins 0 · Free ads on");

  Click("DebugForm/@OnMediationDebuggerButtonClick");
  game_->RunFrame();
  ASSERT_TRUE(ActiveSelf(form->mediationPanel));
  EXPECT_NE(TextOf(form->mediationText).find("rewarded"), std::string::npos)
      << TextOf(form->mediationText);
  Click("DebugForm/@OnCloseMediationDebuggerClick");
  game_->RunFrame();
  EXPECT_FALSE(ActiveSelf(form->mediationPanel));

  Click("DebugForm/@OnChangeLevel(1)");
  Click("DebugForm/@OnChangeLevel(1)");
  EXPECT_EQ(Level(), 3);
  // Four steps down from level 3 go 2, 1, 1, 1, so the last two test the lower bound.
  for (int i = 0; i < 4; ++i) Click("DebugForm/@OnChangeLevel(-1)");
  EXPECT_EQ(Level(), 1) << "never below level 1";
  EXPECT_EQ(Settings()["Setting.GameLevel"], 1);

  Click("DebugForm/@OnChangeCoin(1000000)");
  Click("DebugForm/@OnChangeCoin(1000)");
  EXPECT_EQ(GameEntry::Coin()->GetAllCoin(), 1001000);
  // Coins are saved as a string, whereas the level above is saved as a number.
  EXPECT_EQ(Settings()["Setting.GameCoin"], "1001000");
  Click("DebugForm/@OnChangeCoin(-1000000)");
  // The first subtraction leaves 1000 and the second would give -999000, which is held at 0.
  Click("DebugForm/@OnChangeCoin(-1000000)");
  EXPECT_EQ(GameEntry::Coin()->GetAllCoin(), 0) << "never below 0";

  Click("DebugForm/@OnChooseLevelButtonClick");
  game_->RunFrames(3);
  EXPECT_TRUE(IsOpen(UIFormId::EditorChooseLevelForm));
  // Pressed while the number pad is open: the debug form has to stay open beneath the forms it
  // launches.
  Click("DebugForm/@OnLevelListButtonClick");
  game_->RunFrames(3);
  EXPECT_TRUE(IsOpen(UIFormId::ChooseLevelForm));
  EXPECT_EQ(platform::Log::ErrorCount(), 0);
}

TEST_F(LevelFormsFixture, TheTenthTapOnTheHiddenOpenerOpensTheDebugForm) {
  Start();
  ASSERT_NE(Open<gobble::UGuiForm>(UIFormId::SettingsForm), nullptr);
  for (int i = 0; i < 9; ++i) Click("SettingsForm/Panel/DebugTap");
  game_->RunFrames(3);
  EXPECT_FALSE(IsOpen(UIFormId::DebugForm)) << "nine taps do nothing";
  // The opener becomes inactive and active again: the count starts over.
  platform::Button* tap = Find("SettingsForm/Panel/DebugTap");
  ASSERT_NE(tap, nullptr);
  // Nine taps are already counted here. Without a reset, the single tap that follows would be the
  // tenth and would open the form.
  tap->Owner()->SetActive(false);
  tap->Owner()->SetActive(true);
  const auto* opener = tap->Owner()->GetComponent<gobble::OpenDebug>();
  ASSERT_NE(opener, nullptr);
  EXPECT_EQ(opener->ClickCount(), 0);
  Click("SettingsForm/Panel/DebugTap");
  game_->RunFrames(3);
  EXPECT_FALSE(IsOpen(UIFormId::DebugForm));
  // One tap since the reset plus these nine makes ten.
  for (int i = 0; i < 9; ++i) Click("SettingsForm/Panel/DebugTap");
  game_->RunFrames(3);
  EXPECT_TRUE(IsOpen(UIFormId::DebugForm)) << "the tenth tap since it became active";
  Click("SettingsForm/Panel/DebugTap");
  game_->RunFrames(3);
  // HasUIForm cannot tell one copy from two, so the forms in the state dump are counted by name.
  size_t debugForms = 0;
  const nlohmann::json state = game_->DumpState();
  for (const auto& entry : state["forms"])
    if (entry.value("name", "") == "DebugForm") ++debugForms;
  EXPECT_EQ(debugForms, 1u) << "an open debug form is not opened twice";
}

// ---------------------------------------------------------------------------------------------
// Pictures

class LevelPicture : public LevelFormsFixture {
 protected:
  // Boots offscreen with twenty star entries (an open page and a locked one); false when this
  // machine has no GL context.
  bool BootOffscreen(platform::Language language) {
    // The test boots once per language, so the previous game has to be gone before the settings
    // are seeded for the next one.
    game_.reset();
    SeedSettings([](platform::SettingsStore& store) {
      store.SetBool(gobble::Constant::Setting::IsCreatedPlayer, true);
      store.SetInt(gobble::Constant::Setting::GameOpenCount, 1);
      // Levels 1 to 4 get 3, 2, 1 and 0 stars. Entries 10 to 19 stay at -1, which leaves the
      // second page without a rated level and so locked.
      std::vector<int32_t> stars(20, -1);
      stars[0] = 3;
      stars[1] = 2;
      stars[2] = 1;
      stars[3] = 0;
      store.SetObject(gobble::Constant::Setting::StarGroup, stars);
    });
    if (!BootOffscreenWithProbe(language, kBootFrames)) return false;
    // Either form may be open after the boot; closing them keeps them out of the pictures.
    for (const UIFormId id : {UIFormId::SceneChangeForm, UIFormId::TutorialsForm})
      if (gobble::UGuiForm* form = gobble::UIExtension::GetUIForm(id)) form->Close(true);
    return true;
  }
};

TEST_F(LevelPicture, TheChooserWithAnOpenAndALockedPageAndTheDebugForm) {
  for (const platform::Language language :
       {platform::Language::English, platform::Language::ChineseSimplified}) {
    SCOPED_TRACE(platform::LanguageName(language));
    const std::string suffix = std::string("_") + platform::LanguageName(language) + ".png";
    // The skip leaves the whole test, so the remaining language is not tried either.
    if (!BootOffscreen(language)) GTEST_SKIP() << "no GL context on this machine";
    auto* chooser = Open<gobble::ChooseLevelForm>(UIFormId::ChooseLevelForm);
    ASSERT_NE(chooser, nullptr);
    // 3 + 2 + 1 + 0 stars out of twenty levels at three each.
    EXPECT_EQ(TextOf(chooser->starText), "6/60");
    RunSeconds(0.6);
    const platform::Image levels = Picture("level_chooser" + suffix);
    ASSERT_GT(levels.width, 100);
    // The first level's three lit stars are gold; the fifth level is dimmed by its mask.
    EXPECT_TRUE(Near(At(levels, 104, 478), glm::vec3(1.0f, 0.8f, 0.15f), 0.15f));
    const glm::vec3 masked = At(levels, 580, 390);
    const glm::vec3 open = At(levels, 66, 390);
    // Compares the sums of the three channels and asks for a gap of more than 0.2, so a tiny
    // difference in rendering does not pass for the mask. Both points lie at the same height in
    // the picture.
    EXPECT_LT(masked.r + masked.g + masked.b, open.r + open.g + open.b - 0.2f);
    // The chooser has to go before the debug form is opened, or it could show up in the next
    // picture.
    chooser->Close(true);

    auto* debug = Open<gobble::DebugForm>(UIFormId::DebugForm);
    ASSERT_NE(debug, nullptr);
    // Called directly, without a button press, so that the picture shows the form with free ads
    // switched on.
    debug->OnFreeRewardAdsButtonClick();
    RunSeconds(0.6);
    const platform::Image panel = Picture("debug_form" + suffix);
    ASSERT_GT(panel.width, 100);
    EXPECT_TRUE(Near(At(panel, 360, 1090), glm::vec3(1.0f, 0.96f, 0.88f), 0.08f)) << "the panel";
    debug->OnMediationDebuggerButtonClick();
    RunSeconds(0.1);
    const platform::Image mediation = Picture("debug_mediation" + suffix);
    ASSERT_GT(mediation.width, 100);
    EXPECT_TRUE(Near(At(mediation, 100, 700), glm::vec3(0.2f, 0.22f, 0.28f), 0.1f))
        << "the SDK's own panel over the buttons";
  }
}

}  // namespace
}  // namespace gobble_test
