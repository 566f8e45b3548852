// The upgrade screen and the food offer pop-up in the whole game booted headless: coin and ad
// purchases of each track, the top level, the close events the tutorial and the HUD wait for,
// the food offer's reach and grant, and offscreen pictures of both forms.
#include "ads/AdsTestSupport.h"

#include "app/lib/qa/QaFormDriver.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "core/utility/LongExtension.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/CountComponent.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/HeroComponent.h"
#include "pacing/TimeComponent.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/render/Image.h"
#include "platform/render/PngCodec.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/UiImage.h"
#include "ui/UpgradeForm.h"
#include "ui/UpgradeObjectForm.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <span>
#include <utility>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using gobble::UIFormId;
using gobble::UpgradeForm;
using gobble::UpgradeObjectForm;
using platform::AdOutcome;
using platform::AdUnitKind;

// Far enough for launch, preload, the menu and the main scene with its HUD.
constexpr int kBootFrames = 240;

// Base for the tests of both forms. A test calls StartPlaying (or boots offscreen in
// UpgradePicture) first, sets coins, levels and foods, and only then opens a form. Buttons are
// pressed by handler name, and the results are read back from the form's texts, the game
// components and the recorded events.
class UpgradeFormsFixture : public AdsGameFixture {
 protected:
  // Has to run before anything else in a test, since the helpers reach the game through GameEntry.
  // The recorder is subscribed after the boot frames, so events fired during launch are not in its
  // lists.
  void StartPlaying() {
    Launch(kBootFrames);
    // The scheduler's and the full-kcal pop-ups go to the probe, so only the test opens forms.
    AttachProbe();
    platform::EventPool& events = *GameEntry::Event();
    // Events with an int payload and plain events have separate ids and go to separate lists. The
    // order inside one list can be checked, but not the order between an int event and a plain
    // one.
    events.Subscribe(gobble::CustomEventArgsOf<int32_t>::EventId(), &recorder,
                     &EventRecorder::OnInt);
    events.Subscribe(gobble::CustomEventArgs::EventId(), &recorder, &EventRecorder::OnPlain);
  }

  // Requests the form and runs up to 30 frames until it is open. The result is null when the form
  // never stays open or is not a Form, so callers check it before use. EXPECT is used because
  // ASSERT cannot return from a function with a non-void result.
  template <class Form>
  Form* Open(UIFormId id) {
    EXPECT_TRUE(gobble::UIExtension::OpenUIForm(id).has_value());
    for (int i = 0; i < 30 && !IsOpen(id); ++i) game_->RunFrame();
    return dynamic_cast<Form*>(gobble::UIExtension::GetUIForm(id));
  }
  UpgradeForm* OpenUpgrade() {
    UpgradeForm* form = Open<UpgradeForm>(UIFormId::UpgradeForm);
    EXPECT_NE(form, nullptr) << "the upgrade form did not open";
    return form;
  }
  // Does nothing when the form is not open. Tests use it to reopen a form after changing the
  // balance; a pointer to the old form must not be used afterwards, which is why they assign the
  // result of the next open.
  void CloseAtOnce(UIFormId id) {
    if (gobble::UGuiForm* form = gobble::UIExtension::GetUIForm(id)) form->Close(true);
  }
  bool IsOpen(UIFormId id) { return gobble::UIExtension::HasUIForm(id); }
  // Presses the button of an open form bound to `handler`, as the QA driver's click does.
  void Press(const std::string& formName, const std::string& handler) {
    std::string why;
    // The driver's path is the form name, a slash and an @ before the handler, as in
    // "UpgradeForm/@OnEarningUpgradeWithMoneyClick".
    platform::Button* button =
        gobble::QaFormDriver(GameEntry::UI()).FindButton(formName + "/@" + handler, why);
    // A failed ASSERT leaves only this helper and the calling test goes on, so tests still check
    // the state after each press.
    ASSERT_NE(button, nullptr) << why;
    EXPECT_TRUE(button->Press());
  }
  // A flag that was never set reads as false, so this also works before any pop-up has opened.
  bool PopUpFlag() {
    return GameEntry::DataNode()->GetData<bool>(gobble::Constant::DataNode::IsOpenPopUp, false);
  }
  // A handle whose text is gone yields a marker instead of a null dereference, so the comparison
  // fails with a readable message.
  static std::string Text(const platform::ComponentHandle<platform::UiText>& handle) {
    const platform::UiText* text = handle.Get();
    return text != nullptr ? text->text : "<gone>";
  }
  // A missing image yields -1 in every channel, which matches no ordinary button colour and so
  // fails the comparison.
  static glm::vec4 Color(const platform::ComponentHandle<platform::UiImage>& handle) {
    const platform::UiImage* image = handle.Get();
    return image != nullptr ? image->color : glm::vec4(-1.0f);
  }
  gobble::HeroComponent& Hero() { return *GameEntry::Hero(); }
  int64_t Coins() { return GameEntry::Coin()->GetAllCoin(); }
  // Counts the upgrade events since the subscription or the last clear of the list. Tests compare
  // a count taken before with one taken after instead of expecting a fixed number.
  size_t Upgrades() {
    return static_cast<size_t>(
        std::count(recorder.plain.begin(), recorder.plain.end(), gobble::CustomEventId::Upgrade));
  }

  EventRecorder recorder;
};

// One upgrade track as the form shows it.
struct TrackCase {
  const char* name;
  // Member pointers let one test body serve every track: the level is read with
  // (Hero().*c.level)() and the widgets with form->*c.valueText.
  int32_t (gobble::HeroComponent::*level)() const;
  void (gobble::HeroComponent::*initLevel)(int32_t);
  platform::ComponentHandle<platform::UiText> UpgradeForm::*valueText;
  platform::ComponentHandle<platform::UiText> UpgradeForm::*coinText;
  platform::ComponentHandle<platform::UiImage> UpgradeForm::*bgImg;
  // Start of the analytics event name; the test appends the start suffix to it.
  const char* adLocation;
  const char* adLevel;  // the level the ad's start event reports at level 1
  // The value texts at levels 1 and 2 of the shipped Upgrade table.
  const char* valueAt1;
  const char* valueAt2;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const TrackCase& c, std::ostream* os) {
  *os << c.name;
}

// The name field is more than a label: handler names, the settings key and the test instance names
// are built from it, so it must match the form's handlers and hold only characters valid in a test
// name. OfflineIncome shows "1" at both levels, so for that track only the level check proves a
// purchase.
const TrackCase kTracks[] = {
    // Eating speed shows twice the bite's seconds: 1.50 s and 1.48 s.
    {"EatSecond", &gobble::HeroComponent::GetLvEatSecond,
     &gobble::HeroComponent::InitLvEatAnimationSecond, &UpgradeForm::eatSecondValueText,
     &UpgradeForm::eatSecondCoinText, &UpgradeForm::eatSecondBgImg, "RewardAds_EatSecondUpgrade",
     "00000", "3", "2.96"},
    {"Earning", &gobble::HeroComponent::GetLvEarning, &gobble::HeroComponent::InitLvEarning,
     &UpgradeForm::earningValueText, &UpgradeForm::earningCoinText, &UpgradeForm::earningBgImg,
     "RewardAds_EarningUpgrade", "00000", "1", "1.15"},
    {"OfflineIncome", &gobble::HeroComponent::GetLvOfflineIncome,
     &gobble::HeroComponent::InitLvOfflineIncome, &UpgradeForm::offlineIncomeValueText,
     &UpgradeForm::offlineIncomeCoinText, &UpgradeForm::offlineIncomeBgImg,
     "RewardAds_OfflineIncomeUpgrade", "00000", "1", "1"},
    {"MaxKcal", &gobble::HeroComponent::GetLvMaxKcal, &gobble::HeroComponent::InitLvMaxKcal,
     &UpgradeForm::maxKcalValueText, &UpgradeForm::maxKcalCoinText, &UpgradeForm::maxKcalBgImg,
     "RewardAds_MaxKcalUpgrade", "00001", "30", "52"},
};

// For the MaxKcal track this gives "OnMaxKcalUpgradeWithMoneyClick".
std::string MoneyHandler(const TrackCase& c) {
  return std::string("On") + c.name + "UpgradeWithMoneyClick";
}
std::string AdsHandler(const TrackCase& c) {
  return std::string("On") + c.name + "UpgradeWithAdsClick";
}

class UpgradeTrack : public UpgradeFormsFixture, public ::testing::WithParamInterface<TrackCase> {};

// Tries the purchase one coin short and then with the exact price, which pins the comparison at
// its boundary: 7 coins against a price of 8 must fail, 8 against 8 must succeed.
TEST_P(UpgradeTrack, CoinPurchaseNeedsTheWholePriceAndRefreshesEveryTrack) {
  const TrackCase& c = GetParam();
  StartPlaying();
  GameEntry::Coin()->SetAllCoin(7);  // every level-1 price is 8
  UpgradeForm* form = OpenUpgrade();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Text(form->*c.valueText), c.valueAt1);
  EXPECT_EQ(Text(form->*c.coinText), "8");
  EXPECT_EQ(Color(form->*c.bgImg), form->buttonBgOffImg);
  Press("UpgradeForm", MoneyHandler(c));
  EXPECT_EQ(Coins(), 7) << "a coin short buys nothing";
  EXPECT_EQ((Hero().*c.level)(), 1);

  // The form is closed before the balance is set to 8, so the new one opens with that balance and
  // its button colours can be checked from the start.
  CloseAtOnce(UIFormId::UpgradeForm);
  GameEntry::Coin()->SetAllCoin(8);
  form = OpenUpgrade();
  ASSERT_NE(form, nullptr);
  for (const TrackCase& track : kTracks)
    EXPECT_EQ(Color(form->*track.bgImg), form->buttonBgOnImg) << track.name << " at 8 coins";
  // 8 coins less the price of 8 leaves 0. The bought track now costs 14 and the others still 8, so
  // all buttons must turn off, including those of tracks that were not touched.
  Press("UpgradeForm", MoneyHandler(c));
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ((Hero().*c.level)(), 2);
  EXPECT_EQ(Text(form->*c.valueText), c.valueAt2);
  EXPECT_EQ(Text(form->*c.coinText), "14");
  for (const TrackCase& track : kTracks)
    EXPECT_EQ(Color(form->*track.bgImg), form->buttonBgOffImg) << track.name << " at 0 coins";
  // The saved key follows the track's name except for eating speed: Earning is stored under
  // "Setting.Lv.Earning", EatSecond under "Setting.Lv.EatAnimationSecond".
  EXPECT_EQ(Settings()[std::string("Setting.Lv.") +
                       (std::string(c.name) == "EatSecond" ? "EatAnimationSecond" : c.name)],
            2);

  // Only the capacity track reports a coin purchase. Its Lv field holds the level reached, 2, not
  // the level paid from; the other tracks must leave this event unsent.
  const auto reports = DesignEvents("MaxKcalUpgrade_Coin");
  if (std::string(c.name) == "MaxKcal") {
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["customFields"]["Lv"], 2);
  } else {
    EXPECT_TRUE(reports.empty());
  }
}

TEST_P(UpgradeTrack, OnlyACompletedAdRaisesTheTrack) {
  const TrackCase& c = GetParam();
  StartPlaying();
  WaitForAds();
  // With no coins the money path cannot be what raises the level, and the later check for 0 coins
  // shows that the ad path charges nothing.
  GameEntry::Coin()->SetAllCoin(0);
  UpgradeForm* form = OpenUpgrade();
  ASSERT_NE(form, nullptr);

  // The outcome is scripted for the first ad alone. The second press scripts none, and that ad is
  // expected to run to its end and pay.
  Sdk().ScriptOutcome(AdUnitKind::Rewarded, AdOutcome::CloseEarly);
  Press("UpgradeForm", AdsHandler(c));
  RunSeconds(4.0);
  EXPECT_EQ((Hero().*c.level)(), 1) << "an ad closed early grants nothing";
  EXPECT_EQ(Text(form->*c.valueText), c.valueAt1);
  // Read before the second press, so exactly one start event is expected even though that ad was
  // closed early.
  const auto starts = DesignEvents(std::string(c.adLocation) + "_开始");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0]["customFields"]["Level"], c.adLevel);

  WaitForAds();
  Press("UpgradeForm", AdsHandler(c));
  RunSeconds(8.0);
  EXPECT_EQ((Hero().*c.level)(), 2);
  EXPECT_EQ(Text(form->*c.valueText), c.valueAt2);
  EXPECT_EQ(Coins(), 0) << "an ad costs no coins";
  EXPECT_TRUE(IsOpen(UIFormId::UpgradeForm));
}

// The generated suffix becomes part of the test's name, which GoogleTest limits to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Tracks, UpgradeTrack, ::testing::ValuesIn(kTracks),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(UpgradeFormsFixture, AtTheTopLevelNothingIsBoughtAndThePriceIsTheTopRows) {
  StartPlaying();
  for (const TrackCase& track : kTracks) (Hero().*track.initLevel)(50);
  // Two trillion coins exceed the top row's price of 1.60T, so a refused purchase can only come
  // from the level limit and not from a lack of money.
  const int64_t rich = 2'000'000'000'000;
  GameEntry::Coin()->SetAllCoin(rich);
  UpgradeForm* form = OpenUpgrade();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Text(form->eatSecondValueText), "0.8") << "a 0.4 s bite";
  const size_t upgradesBefore = Upgrades();
  Ads().SetFreeRewardAds(true);
  // Both ways of buying are pressed on each track. The button still has its affordable look at the
  // top level, so the colour alone does not tell the player that nothing can be bought.
  for (const TrackCase& track : kTracks) {
    SCOPED_TRACE(track.name);
    EXPECT_EQ(Text(form->*track.coinText), "1.60T");
    EXPECT_EQ(Color(form->*track.bgImg), form->buttonBgOnImg);
    Press("UpgradeForm", MoneyHandler(track));
    Press("UpgradeForm", AdsHandler(track));
    EXPECT_EQ((Hero().*track.level)(), 50);
  }
  // Two frames pass before the balance and the event count are compared, so a purchase that takes
  // effect a little later would still be caught.
  game_->RunFrames(2);
  EXPECT_EQ(Coins(), rich);
  EXPECT_EQ(Upgrades(), upgradesBefore);
  EXPECT_TRUE(DesignEvents("MaxKcalUpgrade_Coin").empty());

  // The look still follows the balance.
  CloseAtOnce(UIFormId::UpgradeForm);
  GameEntry::Coin()->SetAllCoin(1);
  form = OpenUpgrade();
  ASSERT_NE(form, nullptr);
  for (const TrackCase& track : kTracks)
    EXPECT_EQ(Color(form->*track.bgImg), form->buttonBgOffImg) << track.name;
}

TEST_F(UpgradeFormsFixture, TheEarningShownIncludesTheDoubleKcalBuff) {
  StartPlaying();
  // Level 2 has a factor of 1.15, so the doubled value is 2.3. At level 1 the result would be a
  // plain 2, which says less about how the factors combine.
  Hero().InitLvEarning(2);
  Hero().SetBuffDoubleKcal(true);
  UpgradeForm* form = OpenUpgrade();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Text(form->earningValueText), "2.3");
}

TEST(UpgradeFormText, HasSevenSignificantDigitsAtMost) {
  // The products are rounding cases: twice 0.39999998 is just under 0.8 and must not show a run of
  // nines. 14463512 has eight digits, one too many, so it switches to exponent form and loses its
  // last digit.
  const std::pair<float, const char*> cases[] = {{3.0f, "3"},
                                                 {2.0f * 0.7f, "1.4"},
                                                 {2.0f * 0.39999998f, "0.8"},
                                                 {942.31f, "942.31"},
                                                 {14463512.0f, "1.446351E+07"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(UpgradeForm::FloatText(value), text);
}

TEST_F(UpgradeFormsFixture, TheHudOpensItAndClosingItTellsTheTutorialThenTheHud) {
  StartPlaying();
  // The HUD may or may not be up after the boot frames, so it is opened only when missing.
  if (!IsOpen(UIFormId::GameMainForm)) {
    ASSERT_NE(Open<gobble::UGuiForm>(UIFormId::GameMainForm), nullptr);
  }
  std::string why;
  platform::Button* upgrade =
      gobble::QaFormDriver(GameEntry::UI()).FindButton("GameMainForm/@OnUpgradeButtonClick", why);
  ASSERT_NE(upgrade, nullptr) << why;
  ASSERT_TRUE(upgrade->Press());
  game_->RunFrames(5);
  ASSERT_TRUE(IsOpen(UIFormId::UpgradeForm));
  EXPECT_NE(std::find(recorder.plain.begin(), recorder.plain.end(),
                      gobble::CustomEventId::OpenUpgradeForm),
            recorder.plain.end());

  // Drops the opening events, because the comparison below is against the whole list and not a
  // search in it.
  recorder.plain.clear();
  Press("UpgradeForm", "Close");
  EXPECT_TRUE(IsOpen(UIFormId::UpgradeForm)) << "it fades out first";
  RunSeconds(0.5);
  EXPECT_FALSE(IsOpen(UIFormId::UpgradeForm));
  // Exact order and content: the close event comes first, the refresh second, and no other plain
  // event may appear between or after them.
  const std::vector<gobble::CustomEventId> expected{gobble::CustomEventId::CloseUpgradeForm,
                                                    gobble::CustomEventId::RefreshUIForm};
  EXPECT_EQ(recorder.plain, expected);
}

// ---------------------------------------------------------------------------------------------
// The food offer

struct OfferCase {
  const char* name;
  // With a table of 10 foods, -2 means that foods up to 8 are unlocked and -1 means up to 9.
  int32_t highestUnlocked;  // 0 or less: counted back from the table's length
  int32_t offered;          // 0: the last food; -1: no offer
};

void PrintTo(const OfferCase& c, std::ostream* os) {
  *os << c.name;
}

class FoodOffer : public UpgradeFormsFixture, public ::testing::WithParamInterface<OfferCase> {};

// The offer is the highest unlocked id plus two. With 3 unlocked it is food 5; with the last but
// two it is exactly the last food; with the last but one it would lie past the table, so there is
// no offer.
TEST_P(FoodOffer, ReachesTwoFoodsBeyondTheHighestUnlockedWhileTheTableHasIt) {
  const OfferCase& c = GetParam();
  StartPlaying();
  gobble::FoodComponent& food = *GameEntry::Food();
  const int32_t count = food.GetAllCount();
  // The first case offers food 5, so a shorter table would make its expectations meaningless.
  ASSERT_GE(count, 5);
  const int32_t highest = c.highestUnlocked > 0 ? c.highestUnlocked : count + c.highestUnlocked;
  // Unlocks every id in turn without gaps, so the highest unlocked food is also the current one
  // that the form must show.
  for (int32_t id = 2; id <= highest; ++id) food.UnlockFood(id);
  Hero().InitLvEarning(2);  // an earning factor of 1.15: kcal per bite are truncated
  game_->RunFrames(2);

  // Opening succeeds even when there is nothing to offer: the form then closes itself, the wait
  // runs through its 30 frames and the result is null.
  auto* form = Open<UpgradeObjectForm>(UIFormId::UpgradeObjectForm);
  if (c.offered < 0) {
    EXPECT_FALSE(IsOpen(UIFormId::UpgradeObjectForm)) << "nothing to offer: closed at once";
    EXPECT_FALSE(PopUpFlag());
    EXPECT_TRUE(DesignEvents("PopUp_UpgradeFood").empty());
    return;
  }
  ASSERT_NE(form, nullptr);
  // Ids run from 1 to the table's length, so the last food's id equals the count.
  const int32_t offered = c.offered > 0 ? c.offered : count;
  EXPECT_EQ(form->CurrentFoodId(), highest);
  EXPECT_EQ(form->NextFoodId(), offered);
  EXPECT_TRUE(PopUpFlag());
  EXPECT_EQ(DesignEvents("PopUp_UpgradeFood").size(), 1u);
  // Computes the expected label from the table, cutting the fraction off: 1.15 times 4 is 4.6 and
  // shows 4, 1.15 times 12 is 13.8 and shows 13. Rounding to nearest would give 5 and 14.
  const auto perBite = [&food](int32_t id) {
    return gobble::LongExtension::ToSimpleString(
        static_cast<int64_t>(std::trunc(1.15f * static_cast<float>(food.GetKcal(id)))));
  };
  EXPECT_EQ(Text(form->currentFoodNameText), food.GetName(highest));
  EXPECT_EQ(Text(form->nextFoodNameText), food.GetName(offered));
  EXPECT_EQ(Text(form->currentFoodKcalText), perBite(highest));
  EXPECT_EQ(Text(form->nextFoodKcalText), perBite(offered));
  // Both icons come from the normal UI atlas at their native size.
  game_->RunFrames(1);
  // The sprite's name is checked against the food table, and the rect against the sprite's own
  // size, so a right icon stretched to a fixed box would fail too.
  for (const auto& [image, id] :
       {std::pair(form->currentFoodImg, highest), std::pair(form->nextFoodImg, offered)}) {
    const platform::UiImage* icon = image.Get();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->HasSprite()) << food.GetIcon(id);
    EXPECT_EQ(icon->GetSprite()->name, food.GetIcon(id));
    const auto* rect = icon->Owner()->GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta, icon->GetSprite()->size);
  }
  // Literal values back up the lambda above, which would hide an error if it made the same mistake
  // as the form.
  if (c.offered == 5) {
    EXPECT_EQ(Text(form->currentFoodKcalText), "4") << "4 kcal x 1.15";
    EXPECT_EQ(Text(form->nextFoodKcalText), "13") << "12 kcal x 1.15";
  }

  // Its close control ends at a break: the pacing check runs.
  Time().SetCurrentAdSeconds(25.0f);
  // The count is taken just before the close, so the difference of 1 belongs to this close and not
  // to earlier play.
  const int32_t before = Time().GetPlayInterstitialAdCount();
  Press("UpgradeObjectForm", "Close");
  RunSeconds(0.5);
  EXPECT_FALSE(IsOpen(UIFormId::UpgradeObjectForm));
  EXPECT_FALSE(PopUpFlag());
  EXPECT_EQ(Time().GetPlayInterstitialAdCount() - before, 1);
}

// One case well inside the table and one on each side of its end.
INSTANTIATE_TEST_SUITE_P(Reach, FoodOffer,
                         ::testing::Values(OfferCase{"ThreeUnlocked", 3, 5},
                                           OfferCase{"LastButTwoUnlocked", -2, 0},
                                           OfferCase{"LastButOneUnlocked", -1, -1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(UpgradeFormsFixture, TheFoodOfferGrantsTheFoodOnlyForACompletedAd) {
  StartPlaying();
  gobble::FoodComponent& food = *GameEntry::Food();
  food.UnlockFood(2);
  food.UnlockFood(3);
  WaitForAds();
  ASSERT_NE(Open<UpgradeObjectForm>(UIFormId::UpgradeObjectForm), nullptr);
  // The counter is compared with its earlier value, so the test does not depend on what it starts
  // from.
  const int32_t adUnlocks = GameEntry::Count()->GetInfo().unlockFoodWithAds;
  // The two unlocks above may have left events of their own; the list compared at the end must
  // hold only those of the ad.
  recorder.ints.clear();

  Sdk().ScriptOutcome(AdUnitKind::Rewarded, AdOutcome::CloseEarly);
  Press("UpgradeObjectForm", "OnGetButtonClick");
  RunSeconds(4.0);
  // After an ad closed early the offer stays open with nothing granted, and the same button is
  // used again below for the second try.
  EXPECT_TRUE(IsOpen(UIFormId::UpgradeObjectForm));
  EXPECT_TRUE(food.IsLocked(5));
  EXPECT_EQ(food.GetCurrentFoodId(), 3);
  ASSERT_EQ(DesignEvents("Rew_Form_GetFood_开始").size(), 1u);

  WaitForAds();
  Press("UpgradeObjectForm", "OnGetButtonClick");
  RunSeconds(8.0);
  EXPECT_FALSE(IsOpen(UIFormId::UpgradeObjectForm));
  EXPECT_FALSE(PopUpFlag());
  EXPECT_FALSE(food.IsLocked(5));
  EXPECT_TRUE(food.IsLocked(4)) << "the food in between stays locked";
  EXPECT_EQ(food.GetCurrentFoodId(), 5);
  EXPECT_EQ(GameEntry::Count()->GetInfo().unlockFoodWithAds, adUnlocks + 1);
  // The food is unlocked before it becomes the current one, and both events carry the id of the
  // offered food.
  const std::vector<std::pair<gobble::CustomEventId, int32_t>> expected{
      {gobble::CustomEventId::FoodUnlock, 5}, {gobble::CustomEventId::FoodChange, 5}};
  EXPECT_EQ(recorder.ints, expected);
}

// The offer closes itself as soon as its ad pays, and its close is a pacing break: the ad that
// just ran must already have restarted the interstitial clock, or an interstitial follows it.
TEST_F(UpgradeFormsFixture, AnAdThatRanRestartsThePacingBeforeTheOfferClosesOnIt) {
  StartPlaying();
  gobble::FoodComponent& food = *GameEntry::Food();
  // With foods up to 4 unlocked the first offer is food 6.
  for (int32_t id = 2; id <= 4; ++id) food.UnlockFood(id);
  gobble::TimeComponent& time = *GameEntry::Time();
  // The completed ad comes first and closes the offer, so the second round has to open it again,
  // now one step further along the table.
  for (const AdOutcome outcome : {AdOutcome::Complete, AdOutcome::CloseEarly}) {
    WaitForAds();
    if (!IsOpen(UIFormId::UpgradeObjectForm)) {
      ASSERT_NE(Open<UpgradeObjectForm>(UIFormId::UpgradeObjectForm), nullptr);
    }
    const int32_t requests = time.GetPlayInterstitialAdCount();
    // A clock of 60 s means that a close without a restart would find an interstitial due. The
    // value must be set before the press, since the ad is what has to bring it down.
    time.SetCurrentAdSeconds(60.0f);
    Sdk().ScriptOutcome(AdUnitKind::Rewarded, outcome);
    Press("UpgradeObjectForm", "OnGetButtonClick");
    RunSeconds(8.0);
    EXPECT_EQ(IsOpen(UIFormId::UpgradeObjectForm), outcome == AdOutcome::CloseEarly);
    EXPECT_EQ(time.GetPlayInterstitialAdCount(), requests) << "an interstitial followed the ad";
    EXPECT_FALSE(Ads().Overlay().showing);
    // Only 8 s run after the press, so a restarted clock stays below 9, while one that was never
    // restarted would be past 60.
    EXPECT_LT(time.GetCurrentAdSeconds(), 9.0f);
  }
}

// ---------------------------------------------------------------------------------------------
// Pictures

class UpgradePicture : public UpgradeFormsFixture {
 protected:
  // Boots offscreen; false when this machine has no GL context.
  bool BootOffscreen(platform::Language language) {
    // The result goes back to the test because a skip issued inside a helper would end only the
    // helper.
    if (!BootOffscreenWithProbe(language, kBootFrames)) return false;
    // The picture is of the form over the level and its HUD: a scene-change curtain still up
    // is lifted.
    if (gobble::UGuiForm* curtain = gobble::UIExtension::GetUIForm(UIFormId::SceneChangeForm))
      curtain->Close(true);
    if (!IsOpen(UIFormId::GameMainForm)) Open<gobble::UGuiForm>(UIFormId::GameMainForm);
    return true;
  }
  platform::Image Shoot(const std::string& name) { return Picture(name); }
};

TEST_F(UpgradePicture, TheUpgradeFormShowsItsTracksOverTheDimmedGame) {
  for (const platform::Language language :
       {platform::Language::English, platform::Language::ChineseSimplified}) {
    SCOPED_TRACE(platform::LanguageName(language));
    // Leaves the whole test, so a machine without a context skips both languages at the first one.
    if (!BootOffscreen(language)) GTEST_SKIP() << "no GL context on this machine";
    // Every track affordable but the capacity, whose level 30 costs far more.
    Hero().InitLvMaxKcal(30);
    // 100 coins cover the level-1 price of 8 on the other three tracks. Levels and coins are set
    // before the form opens, so it is drawn with them from the start.
    GameEntry::Coin()->SetAllCoin(100);
    ASSERT_NE(OpenUpgrade(), nullptr);
    RunSeconds(0.6);  // past the fade-in
    // The language is part of the file name, otherwise the second picture would overwrite the
    // first.
    const platform::Image image =
        Shoot(std::string("upgrade_form_") + platform::LanguageName(language) + ".png");
    // Stops before the pixel checks when no usable picture came back.
    ASSERT_GT(image.width, 100);

    // The cream panel beside the track rows.
    EXPECT_TRUE(Near(At(image, 30, 640), glm::vec3(1.0f, 0.96f, 0.88f), 0.06f));
    // The orange title band, left of the title.
    EXPECT_TRUE(Near(At(image, 90, 140), glm::vec3(1.0f, 0.55f, 0.2f), 0.08f));
    // The eating-speed coin button is affordable (green), the capacity one is not (grey).
    EXPECT_TRUE(Near(At(image, 400, 255), glm::vec3(0.3f, 0.78f, 0.36f), 0.08f));
    EXPECT_TRUE(Near(At(image, 400, 915), glm::vec3(0.55f, 0.55f, 0.58f), 0.08f));
    // The ad button beside it is blue.
    EXPECT_TRUE(Near(At(image, 575, 352), glm::vec3(0.24f, 0.52f, 0.96f), 0.08f));
    // Outside the panel the game is dimmed.
    const glm::vec3 outside = At(image, 5, 40);
    // The level behind the panel has no fixed colour, so only brightness is limited: the three
    // channels add up to less than 1.2 of a possible 3.
    EXPECT_LT(outside.r + outside.g + outside.b, 1.2f);
  }
}

TEST_F(UpgradePicture, TheFoodOfferShowsBothFoods) {
  if (!BootOffscreen(platform::Language::English)) GTEST_SKIP() << "no GL context on this machine";
  // With foods 2 and 3 unlocked the form shows food 3 beside the offered food 5; fewer than two
  // foods left beyond the highest would close it at once.
  GameEntry::Food()->UnlockFood(2);
  GameEntry::Food()->UnlockFood(3);
  ASSERT_NE(Open<UpgradeObjectForm>(UIFormId::UpgradeObjectForm), nullptr);
  // Lets the fade-in finish, since a half-transparent form would miss the colour tolerances below.
  RunSeconds(0.6);
  const platform::Image image = Shoot("upgrade_object_form.png");
  ASSERT_GT(image.width, 100);
  // The panel and the title band use the same colours as in the upgrade form, sampled at this
  // smaller pop-up's own positions.
  EXPECT_TRUE(Near(At(image, 66, 600), glm::vec3(1.0f, 0.96f, 0.88f), 0.06f));
  EXPECT_TRUE(Near(At(image, 150, 280), glm::vec3(1.0f, 0.55f, 0.2f), 0.08f));
  // The get button's blue, right of its label.
  EXPECT_TRUE(Near(At(image, 590, 850), glm::vec3(0.24f, 0.52f, 0.96f), 0.08f));
}

}  // namespace
}  // namespace gobble_test
