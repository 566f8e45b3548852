// The success and failure forms through the headless game: the amount from "Kcal.Temp", the
// doubled payout for a completed ad, one payout per result whatever comes first, the failure's
// counts and analytics, a damaged amount, and the skip from the HUD's pause panel.
#include "contest/ContestTestSupport.h"

#include "contest/GameFailedForm.h"
#include "contest/GameSuccessForm.h"
#include "contest/LevelComponent.h"
#include "contest/SettleComponent.h"
#include "core/events/GameEndEventArgs.h"
#include "gameplay/Hero.h"
#include "gameplay/KcalComponent.h"
#include "platform/framework/SettingsStore.h"
#include "ui/GameMainForm.h"

namespace gobble_test {
namespace {

using gobble::GameEntry;
using gobble::UIFormId;
using platform::AdOutcome;
using platform::AdUnitKind;

// A fixture that starts each test in play at the table. Kcal checks are made against `balance` and
// not a fixed total, because play at the table can earn kcal by itself; `balance` therefore has to
// be read again just before the step under test, as OpenResult does.
class ResultForms : public ContestFixture {
 protected:
  void SetUp() override {
    ContestFixture::SetUp();
    StartAtTable();
    WaitForAds();
    balance = GameEntry::Kcal()->GetAllKcal();
  }
  // As the contest and the settlement do: play ends, then the result opens.
  gobble::ResultForm* OpenResult(UIFormId id, int64_t amount) {
    // Play is ended and two frames run before the balance is read, so that what was eaten earlier
    // is already in it and a later difference is the payout alone. The amount has to be in the
    // data node before the form opens, since the form takes its text from there.
    GameEntry::Event()->Fire(this, gobble::GameEndEventArgs::Create());
    game_->RunFrames(2);
    balance = GameEntry::Kcal()->GetAllKcal();
    GameEntry::DataNode()->SetData(gobble::Constant::DataNode::KcalTemp, amount);
    EXPECT_TRUE(gobble::UIExtension::OpenUIForm(id).has_value());
    RunUntil([id] { return IsOpen(id); });
    return FormOf<gobble::ResultForm>(id);
  }
  static std::string Shown(const gobble::ResultForm& form) {
    const platform::UiText* shown = form.baseKcalText.Get();
    return shown != nullptr ? shown->text : std::string("<none>");
  }
  // Runs until the form has closed: the payout happens in that frame, before the HUD's play
  // has had time for a bite.
  void RunUntilClosed(UIFormId id) {
    // The wait ends as soon as the form is gone and gives up without a failure after 720 frames,
    // so a test that depends on the closing checks IsOpen itself.
    RunUntil([id] { return !IsOpen(id); }, 60 * 12);
  }
  int64_t StoredKcal() {
    // The saved balance is text. The "-1" default gives std::stoll something to parse when nothing
    // is stored, as it throws on empty text.
    return std::stoll(Store().GetString(gobble::Constant::Setting::Kcal, "-1"));
  }
  int64_t balance = 0;
};

TEST_F(ResultForms, ACompletedDoubleAdPaysTwiceTheAmountAndTheHudComesBack) {
  gobble::ResultForm* form = OpenResult(UIFormId::GameSuccessForm, 120);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Shown(*form), "120");
  // This has to be an ASSERT: the next line indexes the first event, which must exist.
  ASSERT_EQ(DesignEvents("关卡成功").size(), 1u);
  EXPECT_EQ(DesignEvents("关卡成功")[0]["customFields"]["Level"], "00001");

  ASSERT_TRUE(Press("GameSuccessForm", "OnGetMultipleKcalButtonClick"));
  RunUntilClosed(UIFormId::GameSuccessForm);
  EXPECT_EQ(DesignEvents("SuccessKcalDouble").size(), 1u);
  // The doubled amount is written back to the node, 120 becoming 240, and the balance grows by
  // that same 240.
  EXPECT_EQ(KcalTemp(), 240);
  EXPECT_FALSE(IsOpen(UIFormId::GameSuccessForm));
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), balance + 240);
  EXPECT_EQ(StoredKcal(), balance + 240) << "the payout is saved at once";
  game_->RunFrames(2);
  EXPECT_TRUE(IsOpen(UIFormId::GameMainForm));
  EXPECT_TRUE(GameEntry::Game()->IsGameStart()) << "play resumes";
}

TEST_F(ResultForms, TheFirstPayoutClosesTheFormAndALateAdAnswerPaysNothing) {
  ASSERT_NE(OpenResult(UIFormId::GameSuccessForm, 100), nullptr);
  ASSERT_TRUE(Press("GameSuccessForm", "OnGetMultipleKcalButtonClick"));
  game_->RunFrames(2);  // the ad is showing; the base button still takes a press
  ASSERT_TRUE(Press("GameSuccessForm", "OnGetBaseKcalButtonClick"));
  // No frame runs between the press and this check, so the base payout has to happen inside the
  // press itself. A second payout from the ad's later answer would push the balance above the +100
  // expected at the end.
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), balance + 100);
  EXPECT_EQ(StoredKcal(), balance + 100);
  EXPECT_EQ(DesignEvents("KcalReturn").size(), 1u);
  // The HUD's play is held while the ad plays to its end: only the answer could pay now.
  GameEntry::Event()->Fire(this, gobble::GameEndEventArgs::Create());
  RunSeconds(10.0);
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), balance + 100) << "paid once";
  EXPECT_FALSE(IsOpen(UIFormId::GameSuccessForm));
}

// One form serves both outcomes: the second press works only if the first unsuccessful ad left the
// button usable.
TEST_F(ResultForms, AnAdClosedEarlyOrFailedChangesNothingAndTheFormStays) {
  ASSERT_NE(OpenResult(UIFormId::GameFailedForm, 50), nullptr);
  for (const AdOutcome outcome : {AdOutcome::CloseEarly, AdOutcome::Fail}) {
    WaitForAds();
    Sdk().ScriptOutcome(AdUnitKind::Rewarded, outcome);
    ASSERT_TRUE(Press("GameFailedForm", "OnGetMultipleKcalButtonClick"));
    RunSeconds(8.0);
    EXPECT_TRUE(IsOpen(UIFormId::GameFailedForm));
    EXPECT_EQ(KcalTemp(), 50);
    EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), balance);
  }
  // Two events with nothing paid: the event follows the press on the button, not a completed ad.
  EXPECT_EQ(DesignEvents("FailedKcalDouble").size(), 2u);
}

TEST_F(ResultForms, TheFailureCountsOnceSendsItsFirstTimeEventOnceAndBackPaysNothing) {
  gobble::LevelComponent& level = *GameEntry::Level();
  for (int round = 1; round <= 2; ++round) {
    // Opening the form is what counts the failure, so the count is 1 in the first round and 2 in
    // the second, before any button is pressed. OpenResult also renews the balance in each round,
    // which keeps earnings between rounds out of the check below.
    ASSERT_NE(OpenResult(UIFormId::GameFailedForm, 30), nullptr);
    EXPECT_EQ(level.GetLevelFailedCount(level.ShowPlayerLevel()), round);
    ASSERT_TRUE(Press("GameFailedForm", "OnBackButtonClick"));
    game_->RunFrames(30);
    EXPECT_FALSE(IsOpen(UIFormId::GameFailedForm));
    EXPECT_TRUE(IsOpen(UIFormId::GameMainForm));
    EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), balance);
  }
  EXPECT_EQ(DesignEvents("关卡失败").size(), 2u);
  EXPECT_EQ(DesignEvents("关卡失败第一次").size(), 1u);
}

TEST_F(ResultForms, AMissingOrNegativeAmountShowsZeroAndPaysNothing) {
  // OpenResult would write an amount, so its steps are repeated here with the node removed
  // instead.
  GameEntry::Event()->Fire(this, gobble::GameEndEventArgs::Create());
  game_->RunFrames(2);
  balance = GameEntry::Kcal()->GetAllKcal();
  GameEntry::DataNode()->RemoveNode(gobble::Constant::DataNode::KcalTemp);
  ASSERT_TRUE(gobble::UIExtension::OpenUIForm(UIFormId::GameSuccessForm).has_value());
  RunUntil([] { return IsOpen(UIFormId::GameSuccessForm); });
  auto* form = FormOf<gobble::ResultForm>(UIFormId::GameSuccessForm);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Shown(*form), "0");
  // A missing amount and a real zero both show "0"; only the warning tells them apart.
  EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Warning, "is missing"));
  ASSERT_TRUE(Press("GameSuccessForm", "OnGetBaseKcalButtonClick"));
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), balance);
  RunUntilClosed(UIFormId::GameSuccessForm);

  form = OpenResult(UIFormId::GameFailedForm, -7);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Shown(*form), "0");
  EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Warning, "is -7"));
  // The doubling button is pressed this time: twice the shown zero is still nothing, while
  // doubling the raw -7 would take 14 from the balance.
  ASSERT_TRUE(Press("GameFailedForm", "OnGetMultipleKcalButtonClick"));
  RunUntilClosed(UIFormId::GameFailedForm);
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), balance);
}

TEST_F(ResultForms, TheSkipFromThePausePanelSettlesAsASuccessWithOneHeroAfter) {
  ASSERT_NE(GameEntry::Game()->GetHero(), nullptr);
  // The id is kept and not the pointer, because this hero is due to be replaced during the test.
  const int before = GameEntry::Game()->GetHero()->Id();
  ASSERT_TRUE(Press("GameMainForm", "OnPauseButtonClick"));
  auto* hud = FormOf<gobble::GameMainForm>(UIFormId::GameMainForm);
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->IsPausePanelShown());
  EXPECT_TRUE(GameEntry::DataNode()->GetData<bool>(gobble::Constant::DataNode::IsOpenPopUp, false));
  // Set before the skip, this 25 must survive the settlement, as it is the amount paid at the end.
  GameEntry::DataNode()->SetData(gobble::Constant::DataNode::KcalTemp, int64_t{25});
  ASSERT_TRUE(Press("GameMainForm", "OnSkipButtonClick"));
  EXPECT_FALSE(hud->IsPausePanelShown());
  RunUntil([] { return IsOpen(UIFormId::GameSuccessForm); }, 60 * 10);
  ASSERT_TRUE(IsOpen(UIFormId::GameSuccessForm));
  EXPECT_TRUE(GameEntry::Settle()->IsSettling());
  game_->RunFrames(2);
  EXPECT_FALSE(IsOpen(UIFormId::InputMaskForm)) << "the mask would block the result for good";

  RunSeconds(2.0);  // a new hero after 1.5 s, in place of the one at the table
  ASSERT_NE(GameEntry::Game()->GetHero(), nullptr);
  EXPECT_NE(GameEntry::Game()->GetHero()->Id(), before);
  // GetHero returns a single hero, so an old one left beside the new would go unnoticed there.
  // Counting over the loaded entities finds it.
  int heroes = 0;
  for (const int id : GameEntry::Entity()->GetAllLoadedEntityIds())
    if (dynamic_cast<const gobble::Hero*>(GameEntry::Entity()->GetEntity(id)) != nullptr) ++heroes;
  EXPECT_EQ(heroes, 1);

  // The balance from SetUp is out of date by now, since play went on before the skip.
  balance = GameEntry::Kcal()->GetAllKcal();
  ASSERT_TRUE(Press("GameSuccessForm", "OnGetBaseKcalButtonClick"));
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), balance + 25);
  RunUntilClosed(UIFormId::GameSuccessForm);
  EXPECT_TRUE(IsOpen(UIFormId::GameMainForm));
  EXPECT_FALSE(GameEntry::Settle()->IsSettling()) << "the skip works again";
}

}  // namespace
}  // namespace gobble_test
