// The wardrobe and pantry in the whole game booted headless: the role cells in every state,
// buying with coins, the ad count of an ad role, the food cells, buying the next food, the
// rows re-bound as the list scrolls, the faults around double presses and late ad answers,
// and offscreen pictures of both tabs in English and Chinese.
#include "ads/AdsTestSupport.h"

#include "contest/GameComponent.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/Hero.h"
#include "gameplay/HeroModel.h"
#include "gameplay/RoleComponent.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/ScrollRect.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiText.h"
#include "ui/ChooseSkinForm.h"
#include "ui/skin/ChooserRows.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace gobble_test {
namespace {

using gobble::ChooseSkinForm;
using gobble::FoodRowCellView;
using gobble::GameEntry;
using gobble::RoleRowCellView;
using gobble::UIFormId;
using platform::AdOutcome;
using platform::AdUnitKind;

// Boot length shared by the headless tests and the offscreen pictures, so both start from a game
// that has run the same number of frames.
constexpr int kBootFrames = 240;

// A handle whose object is gone counts as inactive. An expected false therefore also passes for a
// missing object, while an expected true proves that the object exists and is shown.
bool Active(const platform::ObjectHandle& handle) {
  const platform::GameObject* object = handle.Get();
  return object != nullptr && object->ActiveInHierarchy();
}

// The marker text makes a lost component fail its comparison with a readable value instead of
// crashing on a null pointer.
std::string Text(const platform::ComponentHandle<platform::UiText>& handle) {
  const platform::UiText* text = handle.Get();
  return text != nullptr ? text->text : "<gone>";
}

// Order matters in the tests built on this: Seed writes the saved player, Start boots the game on
// it, then OpenChooser shows the form. The lookup helpers return null and the press helpers false
// when something is missing, so a test can assert on them directly.
class ChooseSkinFixture : public AdsGameFixture {
 protected:
  // A player with `foods` foods unlocked, the role lock entries given (role 1 current), and
  // `coins` coins.
  void Seed(int foods, std::vector<int32_t> roleLocks, int64_t coins, int32_t currentRole = 1) {
    // Lock entries: 1 is owned, a negative number is the ads still to watch, and 0 is a role not
    // owned that needs no ads. Foods get one entry of 1 each and the last becomes current, so 13
    // foods give thirteen ones and current food 13.
    SeedSettings([&](platform::SettingsStore& store) {
      store.SetBool(gobble::Constant::Setting::IsCreatedPlayer, true);
      store.SetString(gobble::Constant::Setting::PlayerName, "Mia");
      std::vector<int32_t> lock(static_cast<size_t>(foods), 1);
      store.SetObject(gobble::Constant::Setting::FoodLockInfo, lock);
      store.SetInt(gobble::Constant::Setting::FoodCurrentId, foods);
      store.SetObject(gobble::Constant::Setting::RoleLockInfo, roleLocks);
      store.SetInt(gobble::Constant::Setting::RoleCurrentId, currentRole);
      // Coins are stored as decimal text, unlike the integer ids around them, so tests compare
      // this setting with a string such as "35000000".
      store.SetString(gobble::Constant::Setting::GameCoin, std::to_string(coins));
    });
  }
  void Start() {
    // The recorder subscribes after the boot frames, so changes announced while booting stay out
    // of it and Ints() lists what the test itself caused.
    Launch(kBootFrames);
    AttachProbe();
    GameEntry::Event()->Subscribe(gobble::CustomEventArgsOf<int32_t>::EventId(), &recorder,
                                  &EventRecorder::OnInt);
  }
  void TearDown() override {
    // A test can end without a game, for example when no GL context is available. Where there is
    // one, the handler comes off before the base tear-down, while the recorder it points to is
    // still alive.
    if (game_ != nullptr && GameEntry::Event() != nullptr)
      GameEntry::Event()->Unsubscribe(gobble::CustomEventArgsOf<int32_t>::EventId(), &recorder,
                                      &EventRecorder::OnInt);
    AdsGameFixture::TearDown();
  }
  ChooseSkinForm* OpenChooser() {
    EXPECT_TRUE(gobble::UIExtension::OpenUIForm(UIFormId::ChooseSkinForm).has_value());
    // The form need not exist when the open call returns, so wait up to 30 frames for it. If it
    // still has not come, the result is null and the caller's assertion fails.
    for (int i = 0; i < 30 && Form() == nullptr; ++i) game_->RunFrame();
    game_->RunFrames(3);  // the list lays out its rows
    return Form();
  }
  ChooseSkinForm* Form() {
    // Null when the form is not open, and also when the form under that id has another type.
    return dynamic_cast<ChooseSkinForm*>(gobble::UIExtension::GetUIForm(UIFormId::ChooseSkinForm));
  }
  // The active cell showing record `index` (-1 none), of either kind.
  template <class Cell>
  Cell* CellFor(int index) {
    // Searches afresh on each call because the list recycles its cells: a pointer kept across
    // scrolling may by then show another record. Requiring data as well as the index skips cells
    // that are not bound. Null means that no cell currently shows the record.
    ChooseSkinForm* form = Form();
    if (form == nullptr) return nullptr;
    std::vector<Cell*> cells;
    form->Owner()->GetComponentsInChildren(cells);
    for (Cell* cell : cells)
      if (cell->DataIndex == index && cell->Data() != nullptr) return cell;
    return nullptr;
  }
  // Ids start at 1 and record indices at 0, so Role(5) looks for the cell with index 4.
  RoleRowCellView* Role(int id) { return CellFor<RoleRowCellView>(id - 1); }
  FoodRowCellView* Food(int id) { return CellFor<FoodRowCellView>(id - 1); }
  static bool PressButton(platform::Button* button) {
    // Hidden buttons are refused here, before Press() is asked. Its own result is passed on, so a
    // card that is not interactable also gives false.
    return button != nullptr && button->Owner()->ActiveInHierarchy() && button->Press();
  }
  template <class Cell>
  static bool PressCard(Cell* cell) {
    return cell != nullptr && PressButton(cell->selectButton.Get());
  }
  static bool PressFoodCoin(FoodRowCellView* cell) {
    // The food cell has no handle to its coin button, so it is found by object name below the
    // unlock panel. Renaming "CoinButton" makes this return false.
    platform::GameObject* unlock = cell != nullptr ? cell->unlock.Get() : nullptr;
    platform::GameObject* button = unlock != nullptr ? unlock->Find("CoinButton") : nullptr;
    return button != nullptr && PressButton(button->GetComponent<platform::Button>());
  }
  static bool Press(const platform::ObjectHandle& handle) {
    // For the role cells, whose coin and ad buttons are held as object handles. The Button must
    // sit on that very object, since children are not searched.
    platform::GameObject* object = handle.Get();
    platform::Button* button =
        object != nullptr ? object->GetComponent<platform::Button>() : nullptr;
    return button != nullptr && object->ActiveInHierarchy() && button->Press();
  }
  template <class Cell>
  static std::string RowName(const Cell* cell) {
    // A cell's parent is its row object, whose name tells which records the row was last bound to.
    const platform::GameObject* row = cell != nullptr ? cell->Owner()->Parent() : nullptr;
    return row != nullptr ? row->Name() : "<none>";
  }
  int64_t Coins() { return GameEntry::Coin()->GetAllCoin(); }
  int32_t RoleEntry(int id) {
    // No bounds check: the id must lie between 1 and the number of roles. Id 5 reads element 4.
    return GameEntry::Role()->GetRoleLockInfo()[static_cast<size_t>(id - 1)];
  }
  std::vector<int32_t> Ints(gobble::CustomEventId id) {
    std::vector<int32_t> out;
    // All int events arrive in one recorder, so they are filtered by custom id here. Nothing is
    // cleared between calls: comparing with a one-element vector proves that the event came
    // exactly once since Start.
    for (const auto& [customId, value] : recorder.ints)
      if (customId == id) out.push_back(value);
    return out;
  }
  int32_t HeroSkin() {
    const gobble::Hero* hero = GameEntry::Game()->GetHero();
    // Role ids start at 1, so the 0 returned for a missing hero or missing data can not be
    // mistaken for a skin.
    return hero != nullptr && hero->GetData() != nullptr ? hero->GetData()->skinId : 0;
  }

  EventRecorder recorder;
};

// Role 1 current, 2 owned, 3 (chef, 3 ads) with one ad watched, 4 (sumo, 4 ads) untouched,
// 5 (astronaut, coins) for sale, 6 (robot, coins, but needs 19 foods) masked: 13 foods
// unlocked.
const std::vector<int32_t> kMixedRoles{1, 1, -2, -4, 0, 0};

TEST_F(ChooseSkinFixture, EveryRoleCellShowsItsState) {
  Seed(13, kMixedRoles, 100);
  Start();
  ChooseSkinForm* form = OpenChooser();
  ASSERT_NE(form, nullptr);
  // Focus mark 1 is the roles tab and 2 the foods tab.
  EXPECT_EQ(form->FocusMark(), 1);
  gobble::RoleScrollerController* roles = form->RoleController();
  ASSERT_NE(roles, nullptr);
  EXPECT_EQ(roles->GetNumberOfCells(), 2) << "six roles, three a row";
  EXPECT_EQ(roles->GetCellViewSize(0), 226.0f);

  // The coin and ads columns are checked only for a cell with its unlock panel up, and the caption
  // only for the button that is shown. The unlock type is 1 for coins, 2 for ads and 0 when there
  // is nothing to press.
  struct Want {
    int id;
    bool mask, unlock, owner, coin, ads, choose;
    int unlockType;
    const char* caption;  // the coin or ad text
  };
  // Ad captions are watched/needed, worked out from the lock entry: role 3 needs 3 ads and holds
  // -2, so 3 - 2 = 1 gives "1/3". Role 4 holds -4 of 4, which gives "0/4".
  const Want wants[] = {
      {1, false, false, true, false, false, true, 0, ""},
      {2, false, false, true, false, false, false, 0, ""},
      {3, false, true, false, false, true, false, 2, "1/3"},
      {4, false, true, false, false, true, false, 2, "0/4"},
      {5, false, true, false, true, false, false, 1, "25.0M"},
      {6, true, false, false, false, false, false, 0, ""},
  };
  for (const Want& want : wants) {
    SCOPED_TRACE("role " + std::to_string(want.id));
    RoleRowCellView* cell = Role(want.id);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(Active(cell->mask), want.mask);
    EXPECT_EQ(Active(cell->unlock), want.unlock);
    EXPECT_EQ(Active(cell->ownerMark), want.owner);
    EXPECT_EQ(Active(cell->chooseMark), want.choose);
    EXPECT_EQ(cell->GetUnlockTypeId(), want.unlockType);
    if (want.coin) {
      EXPECT_EQ(Text(cell->coinText), want.caption);
    }
    if (want.ads) {
      EXPECT_EQ(Text(cell->adsText), want.caption);
    }
    if (want.unlock) {
      EXPECT_EQ(Active(cell->coinButtonTrans), want.coin);
      EXPECT_EQ(Active(cell->adsButtonTrans), want.ads);
    }
    // Only an owned role can be chosen through its card.
    ASSERT_NE(cell->selectButton.Get(), nullptr);
    EXPECT_EQ(cell->selectButton.Get()->interactable, want.owner);
    // The role's picture: drawn finer than the canvas (240 pixels), shown at its native
    // 165 units.
    const platform::UiImage* image = cell->roleImage.Get();
    // Stops here when the picture is missing, since the checks below dereference the sprite.
    ASSERT_TRUE(image != nullptr && image->GetSprite() != nullptr);
    EXPECT_EQ(image->GetSprite()->name, GameEntry::Role()->GetIcon(want.id));
    EXPECT_FALSE(image->GetSprite()->placeholder);
    EXPECT_FLOAT_EQ(image->GetSprite()->size.x, 165.0f);
    const auto* rect = image->Owner()->GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta, glm::vec2(165.0f));
    const glm::vec2 uvSize = image->GetSprite()->uvMax - image->GetSprite()->uvMin;
    ASSERT_NE(image->GetSprite()->texture, nullptr);
    // Half a texel in from each edge: a 240-pixel rectangle spans 239 texels of UV.
    EXPECT_NEAR(uvSize.x * static_cast<float>(image->GetSprite()->texture->Width()), 239.0f, 0.5f);
  }
  EXPECT_EQ(Text(Role(6)->maskText), "needs 19 foods");
  // Row names count records from 0: role 4 is record 3, the first of the second row.
  EXPECT_EQ(RowName(Role(1)), "Cell 0 to 2");
  EXPECT_EQ(RowName(Role(4)), "Cell 3 to 5");
  EXPECT_EQ(platform::Log::ErrorCount(), 0);
}

TEST_F(ChooseSkinFixture, ChoosingAnOwnedRoleMakesItCurrentAndGivesTheHeroItsBody) {
  Seed(13, kMixedRoles, 100);
  Start();
  ASSERT_NE(OpenChooser(), nullptr);
  ASSERT_TRUE(PressCard(Role(2)));
  game_->RunFrames(2);
  EXPECT_EQ(GameEntry::Role()->GetCurrentRoleId(), 2);
  // Choosing a role is saved at once, whereas choosing an owned food changes the current one
  // without touching the setting.
  EXPECT_EQ(Settings()["Setting.Role.CurrentId"], 2);
  EXPECT_EQ(Ints(gobble::CustomEventId::RoleChange), std::vector<int32_t>{2});
  EXPECT_EQ(HeroSkin(), 2);
  EXPECT_TRUE(Active(Role(2)->chooseMark));
  // The mark has to leave the old cell too, so the choice must refresh more than the cell pressed.
  EXPECT_FALSE(Active(Role(1)->chooseMark));
  // A locked role's card can not be pressed: no free role.
  EXPECT_FALSE(PressCard(Role(5)));
  EXPECT_EQ(GameEntry::Role()->GetCurrentRoleId(), 2);
}

// The price is 25,000,000, so the seed is exactly one coin short and tests the boundary.
TEST_F(ChooseSkinFixture, ACoinRoleIsBoughtOnceAndOnlyWithEnoughCoins) {
  Seed(13, kMixedRoles, 24999999);
  Start();
  ASSERT_NE(OpenChooser(), nullptr);
  ASSERT_TRUE(Press(Role(5)->coinButtonTrans));
  game_->RunFrames(2);
  EXPECT_EQ(Coins(), 24999999) << "one coin short: nothing happens";
  EXPECT_EQ(RoleEntry(5), 0);

  GameEntry::Coin()->SetAllCoin(60000000);
  RoleRowCellView* cell = Role(5);
  ASSERT_TRUE(Press(cell->coinButtonTrans));
  // A second press in the same frame (a double tap) finds the role owned.
  cell->OnUnlock();
  game_->RunFrames(3);
  // 60,000,000 - 25,000,000 = 35,000,000. A second charge would have left 10,000,000.
  EXPECT_EQ(Coins(), 35000000) << "charged once";
  EXPECT_EQ(RoleEntry(5), 1);
  EXPECT_EQ(GameEntry::Role()->GetCurrentRoleId(), 5);
  EXPECT_EQ(Settings()["Setting.Role.CurrentId"], 5);
  EXPECT_EQ(Settings()["Setting.GameCoin"], "35000000");
  EXPECT_EQ(Ints(gobble::CustomEventId::RoleUnlock), std::vector<int32_t>{5});
  EXPECT_EQ(Ints(gobble::CustomEventId::RoleChange), std::vector<int32_t>{5});
  EXPECT_EQ(HeroSkin(), 5);
  // Cells are looked up again after the purchase rather than through the earlier pointer, in case
  // the list bound its rows anew.
  EXPECT_TRUE(Active(Role(5)->ownerMark));
  EXPECT_FALSE(Active(Role(5)->unlock));
  EXPECT_TRUE(Active(Role(5)->chooseMark)) << "selected again a frame later";
  EXPECT_FALSE(Active(Role(1)->chooseMark));
}

TEST_F(ChooseSkinFixture, AnAdRoleCountsCompletedAdsAndUnlocksOnTheLast) {
  Seed(13, {1, 1, -3, -4, 0, 0}, 0);
  Start();
  WaitForAds();
  ASSERT_NE(OpenChooser(), nullptr);
  EXPECT_EQ(Text(Role(3)->adsText), "0/3");

  // The outcome is scripted before the press, since the ad starts from it. The lambda must return
  // void because ASSERT_TRUE leaves by a plain return. That ends the lambda, not the test.
  const auto watch = [this](AdOutcome outcome) {
    Sdk().ScriptOutcome(AdUnitKind::Rewarded, outcome);
    ASSERT_TRUE(Press(Role(3)->adsButtonTrans));
    // A second press while the ad plays is ignored.
    Role(3)->OnUnlock();
    RunSeconds(8.0);
    WaitForAds();
  };
  // Each completed ad moves the entry one towards zero: -3, -2, -1. The last one writes 1 for
  // owned rather than 0, which would read as not owned.
  watch(AdOutcome::Complete);
  EXPECT_EQ(RoleEntry(3), -2);
  EXPECT_EQ(Text(Role(3)->adsText), "1/3");
  watch(AdOutcome::CloseEarly);
  EXPECT_EQ(RoleEntry(3), -2) << "an ad closed early counts nothing";
  EXPECT_EQ(Text(Role(3)->adsText), "1/3");
  watch(AdOutcome::Complete);
  EXPECT_EQ(Text(Role(3)->adsText), "2/3");
  EXPECT_EQ(GameEntry::Role()->GetCurrentRoleId(), 1);
  watch(AdOutcome::Complete);
  EXPECT_EQ(RoleEntry(3), 1);
  EXPECT_EQ(GameEntry::Role()->GetCurrentRoleId(), 3);
  // A single RoleChange for the whole run: the ads before the last one do not touch the current
  // role.
  EXPECT_EQ(Ints(gobble::CustomEventId::RoleChange), std::vector<int32_t>{3});
  EXPECT_EQ(HeroSkin(), 3);
  EXPECT_TRUE(Active(Role(3)->ownerMark));
  EXPECT_TRUE(Active(Role(3)->chooseMark));
  // Four calls to watch, each with two presses, give four starts. The ad closed early is among
  // them, because the start is counted when the ad is shown.
  EXPECT_EQ(DesignEvents("Rew_UnlockRole_开始").size(), 4u) << "one start per ad shown";
}

// Role 3 starts at -1, one ad short, so a single completed ad decides the case.
TEST_F(ChooseSkinFixture, AnAdAnswerAfterTheFormClosedCountsForThePressedRoleOnly) {
  Seed(13, {1, 1, -1, -4, 0, 0}, 0);
  Start();
  WaitForAds();
  ASSERT_NE(OpenChooser(), nullptr);
  Sdk().ScriptOutcome(AdUnitKind::Rewarded, AdOutcome::Complete);
  ASSERT_TRUE(Press(Role(3)->adsButtonTrans));
  // No frame runs between the press and the close, so the ad's answer arrives when the form and
  // its cells are gone. The unlock must not depend on them.
  Form()->Close(true);
  RunSeconds(8.0);
  EXPECT_EQ(RoleEntry(3), 1) << "the last ad watched still unlocks the role";
  EXPECT_EQ(RoleEntry(4), -4) << "and no other";
  EXPECT_EQ(GameEntry::Role()->GetCurrentRoleId(), 3);
  EXPECT_EQ(HeroSkin(), 3);
  // Open again: the cell shows the role owned.
  ASSERT_NE(OpenChooser(), nullptr);
  EXPECT_TRUE(Active(Role(3)->ownerMark));
  EXPECT_EQ(platform::Log::ErrorCount(), 0);
}

// With three foods owned, the list has all its kinds of cell: 1 to 3 owned, 4 next for sale, 5 and
// up masked.
TEST_F(ChooseSkinFixture, TheFoodsTabShowsOwnedBuyableAndMaskedFoods) {
  Seed(3, {1, 0, -3, -4, 0, 0}, 100);
  Start();
  ChooseSkinForm* form = OpenChooser();
  ASSERT_NE(form, nullptr);
  gobble::FoodScrollerController* foods = form->FoodController();
  ASSERT_NE(foods, nullptr);
  EXPECT_TRUE(foods->DataGroup().empty()) << "built when its tab is chosen";
  // The tab handlers are called directly, so this covers what they do and not the tab buttons'
  // wiring.
  form->OnFoodButtonClick();
  game_->RunFrames(3);
  EXPECT_EQ(form->FocusMark(), 2);
  EXPECT_EQ(foods->GetNumberOfCells(), 10) << "thirty foods, three a row";
  for (int id = 1; id <= 3; ++id) {
    ASSERT_NE(Food(id), nullptr);
    EXPECT_FALSE(Active(Food(id)->mask));
    EXPECT_FALSE(Active(Food(id)->unlock));
  }
  EXPECT_EQ(Text(Food(1)->nameText), "Apple");
  EXPECT_TRUE(Active(Food(3)->chooseMark)) << "the current food";
  EXPECT_TRUE(Active(Food(4)->unlock));
  EXPECT_EQ(Text(Food(4)->coinText), "180");
  EXPECT_TRUE(Active(Food(5)->mask));
  EXPECT_EQ(Text(form->currentFoodText), "Donut\nKcal Gain 4");

  // Choosing an owned food: current (not saved), FoodChange, the caption follows.
  ASSERT_TRUE(PressCard(Food(1)));
  game_->RunFrames(2);
  EXPECT_EQ(GameEntry::Food()->GetCurrentFoodId(), 1);
  // The running game now has food 1 as current while the store still holds the seeded 3.
  EXPECT_EQ(Settings()["Setting.Food.CurrentId"], 3);
  EXPECT_EQ(Ints(gobble::CustomEventId::FoodChange), std::vector<int32_t>{1});
  EXPECT_EQ(Text(form->currentFoodText), "Apple\nKcal Gain 1");
  EXPECT_FALSE(PressCard(Food(5))) << "masked: not chosen";

  // Pressing the tab shown does nothing; the roles tab comes back.
  form->OnFoodButtonClick();
  EXPECT_EQ(form->FocusMark(), 2);
  form->OnRoleButtonClick();
  EXPECT_EQ(form->FocusMark(), 1);
  EXPECT_TRUE(Active(form->roleTrans));
  EXPECT_FALSE(Active(form->foodTrans));
}

TEST_F(ChooseSkinFixture, BuyingTheNextFoodMakesTheOneAfterItBuyable) {
  Seed(3, {1, 0, -3, -4, 0, 0}, 200);
  Start();
  ChooseSkinForm* form = OpenChooser();
  ASSERT_NE(form, nullptr);
  form->OnFoodButtonClick();
  game_->RunFrames(3);
  FoodRowCellView* cell = Food(4);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(PressFoodCoin(cell));
  cell->OnUnlock();  // a double tap
  game_->RunFrames(3);
  // Food 4 costs 180, and 200 - 180 leaves 20.
  EXPECT_EQ(Coins(), 20) << "charged once";
  EXPECT_FALSE(GameEntry::Food()->IsLocked(4));
  EXPECT_EQ(GameEntry::Food()->GetCurrentFoodId(), 4);
  // Buying writes the current food to the store, unlike choosing one that is already owned.
  EXPECT_EQ(Settings()["Setting.Food.CurrentId"], 4);
  EXPECT_EQ(Ints(gobble::CustomEventId::FoodChange), std::vector<int32_t>{4});
  EXPECT_FALSE(Active(Food(4)->unlock));
  EXPECT_TRUE(Active(Food(4)->chooseMark));
  EXPECT_FALSE(Active(Food(5)->mask));
  EXPECT_TRUE(Active(Food(5)->unlock));
  EXPECT_EQ(Text(Food(5)->coinText), "540");
  // Too few coins for food 5: nothing.
  ASSERT_TRUE(PressFoodCoin(Food(5)));
  game_->RunFrames(2);
  EXPECT_TRUE(GameEntry::Food()->IsLocked(5));
  EXPECT_EQ(Coins(), 20);
  // Closing puts the current food in the hero's hand.
  form->OnCloseButtonClick();
  // Closing takes some frames, so let it finish before expecting the form to be gone.
  game_->RunFrames(30);
  EXPECT_EQ(Form(), nullptr);
  const gobble::HeroModel* model = GameEntry::Game()->GetHero()->GetHeroModel();
  ASSERT_NE(model, nullptr);
  // Checks that the hero holds a food, not which one.
  ASSERT_NE(model->RightFood(), nullptr);
}

TEST_F(ChooseSkinFixture, ScrolledRowsAreReboundToTheirRecords) {
  // A skipped food below the highest one (the food offer's gap) is buyable.
  Seed(1, {1, 0, -3, -4, 0, 0}, 0);
  Start();
  // Unlocking food 3 directly, with only food 1 seeded, leaves food 2 as a hole. This is done
  // before the form opens, so the list is built with the gap in it.
  GameEntry::Food()->UnlockFood(3);
  ChooseSkinForm* form = OpenChooser();
  ASSERT_NE(form, nullptr);
  form->OnFoodButtonClick();
  game_->RunFrames(3);
  EXPECT_TRUE(Active(Food(2)->unlock)) << "the gap below the highest food is buyable";
  gobble::FoodScrollerController* foods = form->FoodController();
  ASSERT_NE(foods, nullptr);
  platform::VirtualList* list = foods->scroller.Get();
  ASSERT_NE(list, nullptr);
  auto* scroll = list->Owner()->GetComponent<platform::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  // Down to the middle and on to the end, a few rows a frame.
  for (int i = 0; i < 40; ++i) {
    // Forty steps of 60 make 2400 units, more than ten rows of 226 (2260), so the list reaches its
    // end. Each step is shorter than a row, so rows pass through the view gradually and are
    // rebound on the way.
    scroll->ScrollBy({0.0f, 60.0f});
    game_->RunFrame();
  }
  const auto [first, last] = list->VisibleRange();
  EXPECT_EQ(last, 9) << "the last row is in view";
  // At most five rows are made, so the first view can hold no more than rows 0 to 4. A first row
  // past 4 means that none of those is still showing its old records.
  EXPECT_GT(first, 4);
  // The viewport shows parts of five rows at most: rows are recycled, not made anew.
  EXPECT_LE(list->CreatedCellCount(), 5u);
  const auto& records = foods->DataGroup();
  ASSERT_EQ(records.size(), 30u);
  // The first food of the top visible row: with first = 6 this is 3 * 6 + 1 = 19.
  for (int id = 3 * first + 1; id <= 30; ++id) {
    SCOPED_TRACE("food " + std::to_string(id));
    FoodRowCellView* cell = Food(id);
    ASSERT_NE(cell, nullptr);
    // Integer division rounds down to the row's first record: food 20 is record 19, 19 / 3 = 6,
    // times 3 is 18, so the name is "Cell 18 to 20".
    const int row = (id - 1) / 3 * 3;
    EXPECT_EQ(RowName(cell), "Cell " + std::to_string(row) + " to " + std::to_string(row + 2));
    EXPECT_TRUE(Active(cell->mask)) << "every food this far is out of reach";
    // Catches a recycled cell that has the right index but still holds the record of its former
    // row.
    EXPECT_EQ(cell->Data(), records[static_cast<size_t>(id - 1)]);
  }
  EXPECT_EQ(platform::Log::ErrorCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Pictures

class ChooserPicture : public ChooseSkinFixture {
 protected:
  // Boots offscreen; false when this machine has no GL context.
  bool BootOffscreen(platform::Language language) {
    // Unlike Start, this does not subscribe the recorder, so Ints() stays empty in the picture
    // tests.
    if (!BootOffscreenWithProbe(language, kBootFrames)) return false;
    // The picture is of the chooser over the HUD: the curtain and the tutorial's hand go.
    for (const UIFormId id : {UIFormId::SceneChangeForm, UIFormId::TutorialsForm})
      if (gobble::UGuiForm* form = gobble::UIExtension::GetUIForm(id)) form->Close(true);
    return true;
  }
};

// Colours are sampled at fixed pixels, so moving or resizing the form means choosing these points
// again.
TEST_F(ChooserPicture, TheRolesAndFoodsTabsInBothLanguages) {
  for (const platform::Language language :
       {platform::Language::English, platform::Language::ChineseSimplified}) {
    SCOPED_TRACE(platform::LanguageName(language));
    const std::string suffix = std::string("_") + platform::LanguageName(language) + ".png";
    // The game of the previous language must be gone before the settings are seeded, so that each
    // boot starts from the same saved player.
    game_.reset();
    Seed(13, kMixedRoles, 12345678);
    if (!BootOffscreen(language)) GTEST_SKIP() << "no GL context on this machine";
    ChooseSkinForm* form = OpenChooser();
    ASSERT_NE(form, nullptr);
    RunSeconds(0.6);  // past the fade-in
    const platform::Image roles = Picture("chooser_roles" + suffix);
    // An empty picture stops the test before any pixel is read from it.
    ASSERT_GT(roles.width, 100);
    // The orange title band and the chosen tab, the grey one beside it.
    EXPECT_TRUE(Near(At(roles, 110, 110), glm::vec3(1.0f, 0.55f, 0.2f), 0.08f));
    EXPECT_TRUE(Near(At(roles, 56, 380), glm::vec3(1.0f, 0.55f, 0.2f), 0.08f));
    EXPECT_TRUE(Near(At(roles, 400, 405), glm::vec3(0.85f, 0.78f, 0.68f), 0.08f));
    // The current role's frame is green; the masked robot is dark; the coin button green.
    EXPECT_TRUE(Near(At(roles, 44, 580), glm::vec3(0.31f, 0.74f, 0.34f), 0.1f));
    EXPECT_TRUE(Near(At(roles, 490, 890), glm::vec3(0.42f, 0.36f, 0.3f), 0.12f));
    EXPECT_TRUE(Near(At(roles, 436, 885), glm::vec3(0.31f, 0.74f, 0.34f), 0.1f));

    form->OnFoodButtonClick();
    game_->RunFrames(3);
    gobble::FoodScrollerController* foods = form->FoodController();
    // A missing controller becomes a null list, so the one assertion below covers both.
    platform::VirtualList* list = foods != nullptr ? foods->scroller.Get() : nullptr;
    ASSERT_NE(list, nullptr);
    // Mid-scroll: the list moved two and a half rows down.
    if (auto* scroll = list->Owner()->GetComponent<platform::ScrollRect>())
      scroll->ScrollBy({0.0f, 226.0f * 2.6f});
    // The scroll of 226 * 2.6 = 587.6 units leaves a row cut at the top edge, so the picture also
    // shows how partly visible rows are clipped. This picture is checked for its size only.
    RunSeconds(0.3);
    const platform::Image pantry = Picture("chooser_foods" + suffix);
    ASSERT_GT(pantry.width, 100);
  }
}

}  // namespace
}  // namespace gobble_test
