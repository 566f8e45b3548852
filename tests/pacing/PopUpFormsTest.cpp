// The six pop-up forms through the headless game: the shared pop-up flag and the open events,
// the pacing check on closing, and each form's handlers with completed, early-closed and
// failed ads.
#include "ads/AdsTestSupport.h"

#include "app/lib/qa/QaFormDriver.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/CountComponent.h"
#include "gameplay/KcalComponent.h"
#include "gameplay/RoleComponent.h"
#include "pacing/PopUpComponent.h"
#include "pacing/SoldForm.h"
#include "pacing/SoldFormData.h"
#include "pacing/UnlockRoleForm.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/FormManager.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/UiImage.h"

#include <algorithm>
#include <utility>

namespace gobble_test {
namespace {

using gobble::UIFormId;
using platform::AdOutcome;
using platform::AdUnitKind;

// The fixture launches the headless game, opens forms through the form service and presses their
// buttons by handler name. Tests call StartPlaying first, because the helpers reach the running
// game through GameEntry and the recorder hears nothing before it is subscribed there.
class PopUpFormsFixture : public AdsGameFixture {
 protected:
  // Set in the constructor so that it is already in place when StartPlaying launches the game.
  PopUpFormsFixture() { holdRealPlay_ = true; }
  void StartPlaying() {
    LaunchWithProbe();
    platform::EventPool& events = *gobble::GameEntry::Event();
    events.Subscribe(gobble::CustomEventArgsOf<int32_t>::EventId(), &recorder,
                     &EventRecorder::OnInt);
    events.Subscribe(gobble::CustomEventArgs::EventId(), &recorder, &EventRecorder::OnPlain);
  }

  // Asks the service for the form, then runs up to 30 frames until it is listed, since opening may
  // take more than one frame. Failures here do not stop the test and the result can be null, so
  // callers check the pointer before using it.
  gobble::UGuiForm* Open(UIFormId id, platform::UserData data = {}) {
    EXPECT_TRUE(gobble::UIExtension::OpenUIForm(id, std::move(data)).has_value());
    for (int i = 0; i < 30 && !gobble::UIExtension::HasUIForm(id); ++i) game_->RunFrame();
    gobble::UGuiForm* form = gobble::UIExtension::GetUIForm(id);
    EXPECT_NE(form, nullptr) << "form " << static_cast<int>(id) << " did not open";
    return form;
  }
  bool IsOpen(UIFormId id) { return gobble::UIExtension::HasUIForm(id); }
  // Presses the button of an open form bound to `handler`, as the QA driver's click does.
  void Press(const std::string& formName, const std::string& handler) {
    // The path joins form and handler, for example "SoldForm/@OnClaimBtnClick". FindButton puts
    // its reason for finding nothing into this string, which the assertion below prints.
    std::string why;
    platform::Button* button =
        gobble::QaFormDriver(gobble::GameEntry::UI()).FindButton(formName + "/@" + handler, why);
    ASSERT_NE(button, nullptr) << why;
    EXPECT_TRUE(button->Press());
  }
  bool PopUpFlag() {
    return gobble::GameEntry::DataNode()->GetData<bool>(gobble::Constant::DataNode::IsOpenPopUp,
                                                        false);
  }
  size_t CountOf(const std::string& name) { return DesignEvents(name).size(); }
  int32_t Interstitials() { return Time().GetPlayInterstitialAdCount(); }
  bool Fired(gobble::CustomEventId id) {
    return std::find(recorder.plain.begin(), recorder.plain.end(), id) != recorder.plain.end();
  }

  // No test here clears the recorder, so its lists hold everything since StartPlaying. That lets a
  // test compare the whole list and so notice an event sent twice.
  EventRecorder recorder;
};

// One row per form: openEvent must be reported exactly once on opening, and pacesOnClose says
// whether closing the form has to ask for an interstitial.
struct FormCase {
  const char* name;
  UIFormId id;
  const char* openEvent;
  bool pacesOnClose;
};

class PopUpFormLife : public PopUpFormsFixture, public ::testing::WithParamInterface<FormCase> {};

TEST_P(PopUpFormLife, RaisesTheFlagWhileOpenAndPacesOnlyTheOffersWhenClosed) {
  const FormCase& c = GetParam();
  StartPlaying();
  gobble::UGuiForm* form = Open(c.id);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(PopUpFlag());
  EXPECT_EQ(CountOf(c.openEvent), 1u);

  // Long enough for the pacing check to ask for an ad, as the rows with true show. A count of zero
  // for the other forms therefore comes from the form and not from the clock.
  Time().SetCurrentAdSeconds(25.0f);
  const int32_t before = Interstitials();
  form->Close();
  EXPECT_TRUE(IsOpen(c.id)) << "the fade-out runs first";
  RunSeconds(0.5);
  EXPECT_FALSE(IsOpen(c.id));
  EXPECT_FALSE(PopUpFlag());
  EXPECT_EQ(Interstitials() - before, c.pacesOnClose ? 1 : 0);
  // This is a total since launch, not a difference, so it also fails if opening the form ran the
  // pacing check.
  EXPECT_EQ(CountOf("插屏广告逻辑调用"), c.pacesOnClose ? 1u : 0u);
}

// The Sold row opens without sale data, which the form has to survive by falling back to the
// balance held.
INSTANTIATE_TEST_SUITE_P(
    Forms, PopUpFormLife,
    ::testing::Values(FormCase{"MaxKcal", UIFormId::MaxKcalForm, "PopUp_MaxKcal", false},
                      FormCase{"Sold", UIFormId::SoldForm, "PopUp_Sell", false},
                      FormCase{"UnlockRole", UIFormId::UnlockRoleForm, "PopUp_UnlockRole", true},
                      FormCase{"AutoClick", UIFormId::BuffAutoClickForm, "PopUp_AutoClick", true},
                      FormCase{"BothHand", UIFormId::BuffBothHandForm, "PopUp_BothHand", true},
                      FormCase{"DoubleKcal", UIFormId::BuffDoubleKcalForm, "PopUp_DoubleKcal",
                               true}),
    [](const auto& param) { return std::string(param.param.name); });

// The flag has to act like a count of open pop-ups: with two open, closing one leaves it raised.
// Close(true) skips the fade, so the flag can be read right after each close without running
// frames.
TEST_F(PopUpFormsFixture, TheFlagStaysUpWhileAnyPopUpIsStillOpen) {
  StartPlaying();
  gobble::UGuiForm* offer = Open(UIFormId::BuffAutoClickForm);
  gobble::UGuiForm* sold = Open(UIFormId::SoldForm, gobble::SoldFormData{10, {}});
  ASSERT_NE(offer, nullptr);
  ASSERT_NE(sold, nullptr);
  sold->Close(true);
  EXPECT_TRUE(IsOpen(UIFormId::BuffAutoClickForm));
  EXPECT_TRUE(PopUpFlag()) << "the offer is still open";
  offer->Close(true);
  EXPECT_FALSE(PopUpFlag());
  // A close that no open went before leaves no debt: the next pop-up raises the flag again
  // and its close lowers it.
  gobble::MarkPopUpOpen(false);
  sold = Open(UIFormId::SoldForm, gobble::SoldFormData{10, {}});
  ASSERT_NE(sold, nullptr);
  // A count allowed to go below zero would drop from 0 to -1 on the stray close and only climb
  // back to 0 here, leaving the flag down.
  EXPECT_TRUE(PopUpFlag());
  sold->Close(true);
  EXPECT_FALSE(PopUpFlag());
}

struct BuffCase {
  const char* name;
  UIFormId id;
  const char* formName;
  const char* location;
  int32_t buffType;
  // Pointer to the field of CountInfo that this offer must raise. The test applies it to the
  // counts before and after, so one test body serves all the offers.
  int32_t gobble::CountInfo::*counter;
};

class BuffOffer : public PopUpFormsFixture, public ::testing::WithParamInterface<BuffCase> {};

TEST_P(BuffOffer, OnlyACompletedAdStartsTheBuffCountsItAndCloses) {
  const BuffCase& c = GetParam();
  StartPlaying();
  probe->level = 7;
  // Pressing with no ad ready would end in a failed load instead of the scripted outcome, so the
  // test waits before each press.
  WaitForAds();
  ASSERT_NE(Open(c.id), nullptr);
  // A copy, so the count raised later does not change the value compared against.
  const gobble::CountInfo countsBefore = gobble::GameEntry::Count()->GetInfo();

  // The script covers the next rewarded ad only; the second press sets none and expects its ad to
  // complete.
  Sdk().ScriptOutcome(AdUnitKind::Rewarded, AdOutcome::CloseEarly);
  Press(c.formName, "OnAcceptButtonClick");
  RunSeconds(4.0);
  EXPECT_TRUE(IsOpen(c.id)) << "an ad closed early grants nothing";
  EXPECT_TRUE(recorder.ints.empty());
  const auto starts = DesignEvents(std::string(c.location) + "_开始");
  // The start event reports that the ad began, so it is sent even though this ad was closed early.
  ASSERT_EQ(starts.size(), 1u);

  WaitForAds();
  // This offer runs the pacing check when it closes, so the ad clock is put back to zero to keep
  // an interstitial from following the rewarded ad.
  Time().SetCurrentAdSeconds(0.0f);
  Press(c.formName, "OnAcceptButtonClick");
  RunSeconds(8.0);
  EXPECT_FALSE(IsOpen(c.id));
  EXPECT_FALSE(PopUpFlag());
  const std::vector<std::pair<gobble::CustomEventId, int32_t>> expected{
      {gobble::CustomEventId::BuffStart, c.buffType}};
  EXPECT_EQ(recorder.ints, expected);
  EXPECT_EQ(gobble::GameEntry::Count()->GetInfo().*c.counter, countsBefore.*c.counter + 1);
}

// Names and counters do not match word for word: BothHand is counted in buffDoubleHand and
// DoubleKcal in buff2XKcal.
INSTANTIATE_TEST_SUITE_P(
    Offers, BuffOffer,
    ::testing::Values(BuffCase{"AutoClick", UIFormId::BuffAutoClickForm, "BuffAutoClickForm",
                               "Rew_Form_BuffAutoClick", 1, &gobble::CountInfo::buffAutoClick},
                      BuffCase{"BothHand", UIFormId::BuffBothHandForm, "BuffBothHandForm",
                               "Rew_Form_BuffBothHand", 2, &gobble::CountInfo::buffDoubleHand},
                      BuffCase{"DoubleKcal", UIFormId::BuffDoubleKcalForm, "BuffDoubleKcalForm",
                               "Rew_Form_BuffDoubleKcal", 3, &gobble::CountInfo::buff2XKcal}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PopUpFormsFixture, TheSaleShowsTheCapturedAmountAndPaysItDoubledForACompletedAd) {
  StartPlaying();
  WaitForAds();
  // The balance differs from the 1500 passed to the form on purpose, so the checks can tell which
  // amount the form uses.
  gobble::GameEntry::Kcal()->InitKcal(1700);
  const int64_t coinsBefore = gobble::GameEntry::Coin()->GetAllCoin();
  auto* form =
      dynamic_cast<gobble::SoldForm*>(Open(UIFormId::SoldForm, gobble::SoldFormData{1500, {}}));
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->kcalText1.Get(), nullptr);
  ASSERT_NE(form->kcalText2.Get(), nullptr);
  EXPECT_EQ(form->kcalText1.Get()->text, "1.50K");
  EXPECT_EQ(form->kcalText2.Get()->text, "3.00K");

  Sdk().ScriptOutcome(AdUnitKind::Rewarded, AdOutcome::CloseEarly);
  Press("SoldForm", "OnClaimAdsBtnClick");
  RunSeconds(4.0);
  EXPECT_TRUE(IsOpen(UIFormId::SoldForm));
  EXPECT_EQ(gobble::GameEntry::Coin()->GetAllCoin(), coinsBefore);
  EXPECT_EQ(gobble::GameEntry::Kcal()->GetAllKcal(), 1700);

  WaitForAds();
  Press("SoldForm", "OnClaimAdsBtnClick");
  RunSeconds(8.0);
  EXPECT_FALSE(IsOpen(UIFormId::SoldForm));
  // Paid from the captured amount: 1500 doubled is 3000. Using the balance held would have given
  // 3400.
  EXPECT_EQ(gobble::GameEntry::Coin()->GetAllCoin(), coinsBefore + 3000);
  EXPECT_EQ(gobble::GameEntry::Kcal()->GetAllKcal(), 0) << "the sale clears the balance held";
  EXPECT_TRUE(Fired(gobble::CustomEventId::Sell));
}

TEST_F(PopUpFormsFixture, ThePlainSaleAsksForAnInterstitialOnlyPastTwentySeconds) {
  StartPlaying();
  // The two values sit on either side of the limit, which is strict: exactly 20 seconds asks for
  // nothing, 20.5 does.
  for (const float seconds : {20.0f, 20.5f}) {
    gobble::GameEntry::Kcal()->InitKcal(900);
    const int64_t coinsBefore = gobble::GameEntry::Coin()->GetAllCoin();
    ASSERT_NE(Open(UIFormId::SoldForm, gobble::SoldFormData{800, {}}), nullptr);
    // Set after Open, because the frames run while opening could otherwise carry 20.0 past the
    // limit.
    Time().SetCurrentAdSeconds(seconds);
    const int32_t before = Interstitials();
    Press("SoldForm", "OnClaimBtnClick");
    // No frame runs between the press and these checks, so the request, the payment of 800 and the
    // clearing of the 900 held must all happen inside the click handler.
    EXPECT_EQ(Interstitials() - before, seconds > 20.0f ? 1 : 0) << seconds;
    EXPECT_EQ(gobble::GameEntry::Coin()->GetAllCoin(), coinsBefore + 800) << seconds;
    EXPECT_EQ(gobble::GameEntry::Kcal()->GetAllKcal(), 0);
    // The form leaves at once, or after the interstitial when one was loaded and shown.
    RunSeconds(seconds > 20.0f ? 8.0 : 0.5);
    EXPECT_FALSE(IsOpen(UIFormId::SoldForm)) << seconds;
  }
}

TEST_F(PopUpFormsFixture, TheSaleWithoutItsDataSellsTheBalanceHeldAtOpen) {
  StartPlaying();
  gobble::GameEntry::Kcal()->InitKcal(420);
  const int64_t coinsBefore = gobble::GameEntry::Coin()->GetAllCoin();
  // Open passes empty data here, so the form warns and sells the 420 held instead of failing.
  ASSERT_NE(Open(UIFormId::SoldForm), nullptr);
  EXPECT_TRUE(Log::CapturedContains(platform::LogLevel::Warning, "without its sale data"));
  Press("SoldForm", "OnClaimBtnClick");
  EXPECT_EQ(gobble::GameEntry::Coin()->GetAllCoin(), coinsBefore + 420);
}

TEST_F(PopUpFormsFixture, TheFullKcalFormReportsEachWayOut) {
  StartPlaying();
  ASSERT_NE(Open(UIFormId::MaxKcalForm), nullptr);
  Press("MaxKcalForm", "OnSellButtonClick");
  // Checked without running a frame, unlike the close and upgrade buttons below, which get half a
  // second to fade out.
  EXPECT_FALSE(IsOpen(UIFormId::MaxKcalForm)) << "the sell button closes at once";
  EXPECT_FALSE(PopUpFlag());
  EXPECT_EQ(CountOf("PopUp_MaxKcal_Sell"), 1u);

  ASSERT_NE(Open(UIFormId::MaxKcalForm), nullptr);
  Press("MaxKcalForm", "OnCloseButtonClick");
  RunSeconds(0.5);
  EXPECT_FALSE(IsOpen(UIFormId::MaxKcalForm));
  EXPECT_EQ(CountOf("PopUp_MaxKcal_Close"), 1u);

  ASSERT_NE(Open(UIFormId::MaxKcalForm), nullptr);
  Press("MaxKcalForm", "OnUpgradeButtonClick");
  RunSeconds(0.5);
  EXPECT_FALSE(IsOpen(UIFormId::MaxKcalForm));
  EXPECT_EQ(CountOf("PopUp_MaxKcal_Upgrade"), 1u);
  if (gobble::UGuiForm* upgrade = gobble::UIExtension::GetUIForm(UIFormId::UpgradeForm))
    upgrade->Close(true);

  // Left alone, its timer sells as the sell button would and it fades out.
  ASSERT_NE(Open(UIFormId::MaxKcalForm), nullptr);
  // Together with the next wait this brackets the timer: nothing at 9.5 seconds, sold by 10.5. The
  // half-second margins absorb the frames spent opening the form.
  RunSeconds(9.5);
  EXPECT_TRUE(IsOpen(UIFormId::MaxKcalForm));
  EXPECT_EQ(CountOf("PopUp_MaxKcal_AutoClose"), 0u);
  RunSeconds(1.0);
  EXPECT_EQ(CountOf("PopUp_MaxKcal_AutoClose"), 1u);
  EXPECT_EQ(CountOf("PopUp_MaxKcal_Sell"), 1u) << "auto-close reports itself, not the button";
  RunSeconds(0.5);
  EXPECT_FALSE(IsOpen(UIFormId::MaxKcalForm));
  EXPECT_FALSE(PopUpFlag());
}

TEST_F(PopUpFormsFixture, TheRoleNeedsEveryAdAndClosesAfterTheLast) {
  StartPlaying();
  gobble::RoleComponent& role = *gobble::GameEntry::Role();
  const int32_t id = role.GetUnlockingRole();
  ASSERT_EQ(id, 3) << "the chef, three ads";
  // With free rewards a claim counts inside the press itself, which is why the label is read
  // straight afterwards.
  Ads().SetFreeRewardAds(true);
  auto* form = dynamic_cast<gobble::UnlockRoleForm*>(Open(UIFormId::UnlockRoleForm));
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->claimText.Get(), nullptr);
  EXPECT_EQ(form->claimText.Get()->text, "0/3 CLAIM");
  const auto roleSprite = [form] {
    const platform::UiImage* image = form->roleImg.Get();
    return image != nullptr && image->HasSprite() ? image->GetSprite()->name : "<none>";
  };
  EXPECT_EQ(roleSprite(), "Role_Chef");
  Press("UnlockRoleForm", "OnClaimButtonClick");
  EXPECT_EQ(form->claimText.Get()->text, "1/3 CLAIM");
  Press("UnlockRoleForm", "OnClaimButtonClick");
  EXPECT_EQ(form->claimText.Get()->text, "2/3 CLAIM");
  // As long as the wait that sees the form closed after the last claim, so a form closing too
  // early would be caught.
  RunSeconds(0.5);
  EXPECT_TRUE(IsOpen(UIFormId::UnlockRoleForm));
  Press("UnlockRoleForm", "OnClaimButtonClick");
  RunSeconds(0.5);
  EXPECT_FALSE(IsOpen(UIFormId::UnlockRoleForm));
  EXPECT_EQ(role.GetLockedStateId(3), 2) << "unlocked and in use";

  // A failed ad counts nothing.
  Ads().SetFreeRewardAds(false);
  ASSERT_NE(Open(UIFormId::UnlockRoleForm), nullptr);
  // The pointer comes from the first opening, so these checks rely on the service reusing the same
  // form object.
  EXPECT_EQ(form->RoleId(), 4);
  EXPECT_EQ(roleSprite(), "Role_Sumo");
  Press("UnlockRoleForm", "OnClaimButtonClick");  // no ad is ready yet: LoadFailed
  // A locked role's state is minus the ads still needed: -4 means four to go, and a counted ad
  // would have made it -3.
  EXPECT_EQ(role.GetLockedStateId(4), -4);
  EXPECT_EQ(form->claimText.Get()->text, "0/4 CLAIM");
}

// Both arguments are negative, the ads left and then the ads needed. Watched is the difference: -1
// of -3 leaves one to go, so 3 - 1 = 2 gives "2/3 CLAIM".
TEST(UnlockRoleLabel, CountsWatchedAdsAgainstTheAdsNeeded) {
  EXPECT_EQ(gobble::UnlockRoleForm::ClaimLabel(-3, -3), "0/3 CLAIM");
  EXPECT_EQ(gobble::UnlockRoleForm::ClaimLabel(-1, -3), "2/3 CLAIM");
  EXPECT_EQ(gobble::UnlockRoleForm::ClaimLabel(-1, -2), "1/2 CLAIM");
}

TEST_F(PopUpFormsFixture, TheSchedulerOpensTheRotationFormThroughTheFormService) {
  StartPlaying();
  PopUp().SetPlayProbe(nullptr);  // the game's own probe: forms really open
  // ShowPop waits before it opens the form: still closed after 0.9 seconds, open by 1.4. Forget
  // lets it run on while the test steps the frames.
  PopUp().ShowPop(1).Forget();
  RunSeconds(0.9);
  EXPECT_FALSE(IsOpen(UIFormId::BuffAutoClickForm));
  RunSeconds(0.5);
  EXPECT_TRUE(IsOpen(UIFormId::BuffAutoClickForm));
  EXPECT_TRUE(PopUpFlag());
}

}  // namespace
}  // namespace gobble_test
