// The pop-up scheduler: the 30-second timer and what stops it, the unlock trigger, the
// rotation across a restart, and the full-kcal question.
#include "ads/AdsTestSupport.h"

#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/FormManager.h"
#include "ui/UGuiForm.h"

namespace gobble_test {
namespace {

// Drives the pop-up scheduler through a probe that stands in for the play state and records the
// form ids it is asked to open, so no form appears here. Two triggers, the timer and food unlocks,
// raise one stored count, and that count picks the next form. The opening follows about a second
// after the count rises, which is why tests check the count first and the opened list later. The
// shared pop-up flag is set by hand.
class PopUpFixture : public AdsGameFixture {
 protected:
  PopUpFixture() { holdRealPlay_ = true; }
  void StartPlaying() {
    LaunchWithProbe();
    probe->gameStart = true;
    probe->maxUnlockFood = 3;
  }
  void SetOpenPopUp(bool open) {
    gobble::GameEntry::DataNode()->SetData(gobble::Constant::DataNode::IsOpenPopUp, open);
  }
  void UnlockFood(int32_t id) {
    gobble::FireCustom(*gobble::GameEntry::Event(), this, gobble::CustomEventId::FoodUnlock, id);
    game_->RunFrame();  // the pool delivers at the next dispatch
  }
  int StoredCount() { return Settings()[gobble::Constant::Setting::PopUpCount].get<int>(); }
};

TEST_F(PopUpFixture, TheTimerOpensTheFirstOfferOneSecondAfterThirtySeconds) {
  StartPlaying();
  // At 60 frames a second this stops one frame short of 30 seconds.
  game_->RunFrames(30 * 60 - 1);
  EXPECT_EQ(PopUp().GetPopUpCount(), 0);
  game_->RunFrames(2);
  EXPECT_EQ(PopUp().GetPopUpCount(), 1);
  EXPECT_EQ(StoredCount(), 1);
  // The timer starts over when the offer is scheduled, without waiting for it to open.
  EXPECT_LT(PopUp().GetCurSecond(), 0.1f);
  RunSeconds(0.9);
  EXPECT_TRUE(probe->opened.empty());
  RunSeconds(0.2);
  EXPECT_EQ(probe->opened, std::vector<int32_t>{55});
}

TEST_F(PopUpFixture, TheTimerIdlesOutsidePlayBelowFoodThreeAndWhileAPopUpIsOpen) {
  LaunchWithProbe();
  probe->maxUnlockFood = 3;
  RunSeconds(40.0);
  EXPECT_EQ(PopUp().GetCurSecond(), 0.0f) << "no game running";
  probe->gameStart = true;
  probe->maxUnlockFood = 2;
  RunSeconds(40.0);
  EXPECT_EQ(PopUp().GetCurSecond(), 0.0f) << "food 3 not reached";
  probe->maxUnlockFood = 3;
  RunSeconds(10.0);
  const float reached = PopUp().GetCurSecond();
  EXPECT_NEAR(reached, 10.0f, 0.05f);
  SetOpenPopUp(true);
  EXPECT_FALSE(PopUp().IsCouldShowPopUpMaxKcal());
  RunSeconds(60.0);
  // An open pop-up pauses the timer and keeps its 10 seconds; the next check sees it go on from
  // there.
  EXPECT_EQ(PopUp().GetCurSecond(), reached);
  SetOpenPopUp(false);
  EXPECT_TRUE(PopUp().IsCouldShowPopUpMaxKcal());
  RunSeconds(5.0);
  EXPECT_NEAR(PopUp().GetCurSecond(), reached + 5.0f, 0.05f);
  probe->gameStart = false;
  EXPECT_FALSE(PopUp().IsCouldShowPopUpMaxKcal());
}

TEST_F(PopUpFixture, UnlocksScheduleTheSecondOfARunAndThenEveryThird) {
  StartPlaying();
  // Gives the timer 12 seconds to lose, so that the restart checked below can be seen.
  RunSeconds(12.0);
  UnlockFood(2);
  EXPECT_EQ(PopUp().GetPopUpCount(), 0);
  SetOpenPopUp(true);
  UnlockFood(3);  // not counted while a pop-up is open
  SetOpenPopUp(false);
  // The count starts at 1, so the first unlock makes it 2 and the one during the open pop-up
  // leaves it there. Food 4 brings 3 and the first offer; three more unlocks bring the second.
  EXPECT_EQ(PopUp().GetUnlockCount(), 2);
  UnlockFood(4);
  EXPECT_EQ(PopUp().GetPopUpCount(), 1);
  EXPECT_LT(PopUp().GetCurSecond(), 0.05f) << "the timer restarts";
  UnlockFood(5);
  UnlockFood(6);
  EXPECT_EQ(PopUp().GetPopUpCount(), 1);
  UnlockFood(7);
  EXPECT_EQ(PopUp().GetPopUpCount(), 2);
  RunSeconds(1.1);
  EXPECT_EQ(probe->opened, (std::vector<int32_t>{55, 51}));
}

TEST_F(PopUpFixture, PastFourUnlockPopUpsCountButOpenNothingWhileTheTimerGoesOn) {
  SeedSettings(
      [](platform::SettingsStore& s) { s.SetInt(gobble::Constant::Setting::PopUpCount, 4); });
  StartPlaying();
  UnlockFood(2);
  UnlockFood(3);
  EXPECT_EQ(PopUp().GetPopUpCount(), 5);
  EXPECT_EQ(StoredCount(), 5);
  RunSeconds(2.0);
  EXPECT_TRUE(probe->opened.empty());
  // The timer restarted when the count became 5, so these 31.5 seconds in all take it past 30
  // once.
  RunSeconds(29.5);
  EXPECT_EQ(PopUp().GetPopUpCount(), 6);
  RunSeconds(1.1);
  EXPECT_EQ(probe->opened, std::vector<int32_t>{51}) << "6 % 4 = 2: the next food offer";
}

TEST_F(PopUpFixture, TheRotationGoesOnAcrossARestart) {
  StartPlaying();
  std::vector<int32_t> expected;
  for (int round = 0; round < 3; ++round) {
    RunSeconds(31.2);
    SetOpenPopUp(false);  // the offer closes again
  }
  EXPECT_EQ(probe->opened, (std::vector<int32_t>{55, 51, 54}));
  RelaunchWithProbe();
  DismissOfflineOffer();
  probe->opened.clear();
  probe->gameStart = true;
  probe->maxUnlockFood = 3;
  EXPECT_EQ(PopUp().GetPopUpCount(), 3);
  EXPECT_EQ(PopUp().GetUnlockCount(), 1);
  for (int round = 0; round < 2; ++round) RunSeconds(31.2);
  EXPECT_EQ(probe->opened, (std::vector<int32_t>{53, 55}));
}

TEST_F(PopUpFixture, OffersWaitForTheBareHudAndTheTimerStandsStillBehindAForm) {
  StartPlaying();
  RunSeconds(10.0);
  // The settings (or the upgrade shop) cover the HUD: no uninterrupted play is counted.
  probe->hudBare = false;
  const float reached = PopUp().GetCurSecond();
  RunSeconds(60.0);
  EXPECT_EQ(PopUp().GetCurSecond(), reached);
  probe->hudBare = true;
  RunSeconds(20.5);
  EXPECT_EQ(PopUp().GetPopUpCount(), 1) << "30 s of play at the bare HUD";
  // The player opens a form in the second before the offer: it waits behind that form...
  probe->hudBare = false;
  RunSeconds(5.0);
  EXPECT_TRUE(probe->opened.empty());
  // ...and shows once the player is back at the HUD, with no second offer stacked up.
  probe->hudBare = true;
  game_->RunFrames(2);
  EXPECT_EQ(probe->opened, std::vector<int32_t>{55});
  // An unlock-triggered offer, and another pop-up (the full-kcal one) opens in its second: it
  // waits for that one to close.
  UnlockFood(4);
  UnlockFood(5);
  SetOpenPopUp(true);
  RunSeconds(3.0);
  EXPECT_EQ(probe->opened, std::vector<int32_t>{55});
  SetOpenPopUp(false);
  game_->RunFrames(2);
  EXPECT_EQ(probe->opened, (std::vector<int32_t>{55, 51}));
}

TEST_F(PopUpFixture, TheHudIsBareOnlyWithNothingOverIt) {
  Launch(kSettleFrames * 3);
  const std::shared_ptr<const gobble::PlayProbe> real = gobble::PlayProbe::Default();
  for (int i = 0; i < 600 && !real->IsHudBare(); ++i) {
    // The first launch's tutorial sits in the tips group and leaves the HUD bare.
    game_->RunFrame();
  }
  ASSERT_TRUE(real->IsHudBare()) << "the HUD is up after the launch";
  gobble::UIExtension::OpenUIForm(gobble::UIFormId::SettingsForm);
  EXPECT_FALSE(real->IsHudBare()) << "the settings are loading";
  game_->RunFrames(5);
  EXPECT_FALSE(real->IsHudBare()) << "the settings are open";
  gobble::UIExtension::GetUIForm(gobble::UIFormId::SettingsForm)->Close(true);
  game_->RunFrames(2);
  EXPECT_TRUE(real->IsHudBare());
}

TEST(PopUpRotation, MapsTheCountToItsForm) {
  EXPECT_EQ(gobble::PopUpComponent::RotationFormId(1), 55);
  EXPECT_EQ(gobble::PopUpComponent::RotationFormId(2), 51);
  EXPECT_EQ(gobble::PopUpComponent::RotationFormId(3), 54);
  EXPECT_EQ(gobble::PopUpComponent::RotationFormId(4), 53);
  EXPECT_EQ(gobble::PopUpComponent::RotationFormId(0), 53);
  // C++ keeps the sign of the dividend, so -3 % 4 is -3 and matches no place in the rotation.
  EXPECT_EQ(gobble::PopUpComponent::RotationFormId(-3), 0) << "a damaged count opens nothing";
}

}  // namespace
}  // namespace gobble_test
