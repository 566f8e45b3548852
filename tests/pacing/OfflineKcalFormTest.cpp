// The offline-income offer through the headless game: never on a first run and once a run,
// the amount from the minutes away and the offline rate, the base claim with its
// interstitial, the tripled claim only after a completed ad, the offer paying at most once,
// a clock set back, and the amount and the balance stopping at the 64-bit limit.
#include "ads/AdsTestSupport.h"

#include "app/lib/qa/QaFormDriver.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "gameplay/KcalComponent.h"
#include "pacing/OfflineKcalForm.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/SettingsStore.h"
#include "platform/uikit/Button.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace gobble_test {
namespace {

using namespace std::chrono_literals;
using gobble::OfflineKcalForm;
using gobble::TimeComponent;
using gobble::UIFormId;
using platform::AdOutcome;
using platform::AdUnitKind;
using platform::LogLevel;

constexpr int64_t kMost = std::numeric_limits<int64_t>::max();

struct AmountCase {
  double minutes;
  double rate;
  int64_t amount;
};

TEST(OfflineAmount, IsMinutesTimesTheRateTruncatedAndBounded) {
  const AmountCase cases[] = {
      {90.0, 2.5, 225},
      {10.0 / 60.0, 1.0, 0},  // a sixth of a kcal
      {90.5, 3.0, 271},
      {0.0, 40.0, 0},
      {-180.0, 2.0, 0},  // a clock set back
      {1e300, 1.0, kMost},
      {9223372036854775808.0, 1.0, kMost},  // 2^63 does not fit
      {4611686018427387904.0, 1.0, 4611686018427387904},
      {std::nan(""), 1.0, 0},
  };
  for (const AmountCase& c : cases)
    EXPECT_EQ(TimeComponent::OfflineAmount(c.minutes, c.rate), c.amount)
        << c.minutes << " min at " << c.rate;
}

TEST(OfflineAwayText, CountsWholeMinutesHoursAndDays) {
  const struct {
    double minutes;
    const char* text;
  } cases[] = {
      {0.5, "under a minute"},     {1.0, "1 min"},           {59.99, "59 min"},
      {60.0, "1 h 0 min"},         {134.4, "2 h 14 min"},    {1439.0, "23 h 59 min"},
      {3 * 1440 + 307, "3 d 5 h"}, {-5.0, "under a minute"}, {1e30, "694444444444 d 10 h"}};
  for (const auto& c : cases)
    EXPECT_EQ(OfflineKcalForm::AwayText(c.minutes, nullptr), c.text) << c.minutes;
}

class OfflineFixture : public AdsGameFixture {
 protected:
  // Boots at `clock` and runs until the HUD is up and the offer, if any, has loaded.
  void BootAt(platform::WallTime clock) {
    game_.reset();
    clock_ = clock;
    Launch();
    for (int i = 0; i < 600 && !gobble::GameEntry::Game()->IsGameStart(); ++i) game_->RunFrame();
    ASSERT_TRUE(gobble::GameEntry::Game()->IsGameStart());
    RunSeconds(1.0);
  }
  // A first run, then a second one `away` later with the offline-income upgrade at `level`
  // and `kcal` held.
  void ComeBackAfter(std::chrono::seconds away, int level = 3, int64_t kcal = 0) {
    BootAt(FixedClock());
    game_.reset();
    SeedSettings([&](platform::SettingsStore& store) {
      store.SetInt(gobble::Constant::Setting::LvOfflineIncome, level);
      store.SetString(gobble::Constant::Setting::Kcal, std::to_string(kcal));
    });
    BootAt(FixedClock() + away);
  }
  OfflineKcalForm* Form() {
    gobble::UGuiForm* form = gobble::UIExtension::GetUIForm(UIFormId::OfflineKcalForm);
    return form != nullptr ? dynamic_cast<OfflineKcalForm*>(form) : nullptr;
  }
  bool Press(const std::string& handler) {
    std::string why;
    platform::Button* button = gobble::QaFormDriver(gobble::GameEntry::UI())
                                   .FindButton("OfflineKcalForm/@" + handler, why);
    EXPECT_NE(button, nullptr) << why;
    return button != nullptr && button->Press();
  }
  int64_t Kcal() { return gobble::GameEntry::Kcal()->GetAllKcal(); }
  static std::string Shown(const platform::ComponentHandle<platform::UiText>& handle) {
    const platform::UiText* text = handle.Get();
    return text != nullptr ? text->text : std::string("(no text)");
  }
  bool PopUpFlag() {
    return gobble::GameEntry::DataNode()->GetData<bool>(gobble::Constant::DataNode::IsOpenPopUp,
                                                        false);
  }
  size_t Warnings(std::string_view needle) {
    size_t count = 0;
    for (const platform::LogLine& line : Log::Captured())
      count += line.level == LogLevel::Warning && line.text.find(needle) != std::string::npos;
    return count;
  }
};

TEST_F(OfflineFixture, TheFirstRunNeverOffersAndTheOfferComesOnceARun) {
  BootAt(FixedClock());
  EXPECT_TRUE(Time().IsOpenedForm()) << "the HUD asked";
  EXPECT_EQ(Form(), nullptr);
  EXPECT_TRUE(DesignEvents("PopUp_OfflineKcal").empty());

  game_.reset();
  BootAt(FixedClock() + 90min);
  ASSERT_NE(Form(), nullptr);
  Press("OnGetBaseKcalButtonClick");
  RunSeconds(8.0);  // the fade waits out the interstitial that stops game time
  ASSERT_EQ(Form(), nullptr);
  // Later calls of the run (the HUD opening again, say) offer nothing more.
  Time().OpenOfflineKcalForm();
  RunSeconds(0.5);
  EXPECT_EQ(Form(), nullptr);
  EXPECT_EQ(DesignEvents("PopUp_OfflineKcal").size(), 1u);
}

TEST_F(OfflineFixture, TheBaseClaimPaysTheOfferOnceAndAsksForTheInterstitial) {
  ComeBackAfter(90min);  // level 3: 2 kcal a minute
  OfflineKcalForm* form = Form();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Data().kcal, 180);
  EXPECT_NEAR(form->Data().minutes, 90.0, 0.05);
  EXPECT_EQ(Shown(form->kcalText), "180 KCAL");
  EXPECT_EQ(Shown(form->awayText), "You were away for 1 h 30 min.");
  EXPECT_TRUE(PopUpFlag());
  EXPECT_EQ(DesignEvents("PopUp_OfflineKcal").size(), 1u);
  WaitForAds();
  const size_t logicCalls = DesignEvents("插屏广告逻辑调用").size();

  // Two presses before the fade ends (a double tap) pay once.
  Press("OnGetBaseKcalButtonClick");
  Press("OnGetBaseKcalButtonClick");
  EXPECT_EQ(Kcal(), 180) << "the balance grows at once";
  // An ad answer arriving now (a tripled claim started before) pays nothing more.
  form->OnGetMultipleKcalCallback(gobble::AdState::PlayComplete);
  EXPECT_EQ(Kcal(), 180);
  RunSeconds(1.0);
  EXPECT_TRUE(IsPausedForAd()) << "the interstitial came at once";
  RunSeconds(7.0);
  EXPECT_EQ(Form(), nullptr);
  EXPECT_FALSE(PopUpFlag());
  const auto base = DesignEvents("OfflineKcalBase");
  ASSERT_EQ(base.size(), 1u);
  EXPECT_EQ(base[0]["customFields"]["Level"], "00001");
  EXPECT_EQ(DesignEvents("插屏广告逻辑调用").size(), logicCalls + 1);
  EXPECT_EQ(DesignEvents("Int_OfflineKcalBase_开始").size(), 1u) << "no pacing check held it";
  EXPECT_TRUE(IsRunningNormally());
  EXPECT_EQ(Kcal(), 180);
  EXPECT_EQ(Settings()[gobble::Constant::Setting::Kcal], "180");
}

TEST_F(OfflineFixture, TheTripledClaimPaysOnlyAfterACompletedAd) {
  ComeBackAfter(90min);
  ASSERT_NE(Form(), nullptr);
  WaitForAds();
  for (AdOutcome outcome : {AdOutcome::CloseEarly, AdOutcome::Fail, AdOutcome::NotReady}) {
    Sdk().ForceOutcome(AdUnitKind::Rewarded, outcome);
    Press("OnGetMultipleKcalButtonClick");
    RunSeconds(8.0);
    EXPECT_NE(Form(), nullptr) << platform::ToString(outcome) << ": the form stays";
    EXPECT_TRUE(PopUpFlag());
    EXPECT_EQ(Kcal(), 0) << platform::ToString(outcome);
    EXPECT_TRUE(IsRunningNormally()) << platform::ToString(outcome);
    Sdk().ForceOutcome(AdUnitKind::Rewarded, std::nullopt);
    WaitForAds();
  }
  EXPECT_EQ(DesignEvents("OfflineKcalMul").size(), 3u);
  Press("OnGetMultipleKcalButtonClick");
  RunSeconds(8.0);
  EXPECT_EQ(Form(), nullptr);
  EXPECT_EQ(Kcal(), 540);
  EXPECT_EQ(DesignEvents("Rew_OfflineKcalMul_成功").size(), 1u);
}

TEST_F(OfflineFixture, AClockSetBackBeforeTheLastSaleOffersNothingAndWarnsOnce) {
  // A day on, so that only the last sale (not the first open) lies in the future.
  BootAt(FixedClock());
  game_.reset();
  BootAt(FixedClock() + 24h);
  Press("OnGetBaseKcalButtonClick");
  RunSeconds(8.0);
  Time().UpdateLasTime();
  const int64_t held = Kcal();
  game_.reset();
  Log::StartCapture();
  BootAt(FixedClock() + 21h);
  EXPECT_EQ(Form(), nullptr);
  EXPECT_FALSE(Time().GetOfflineOffer().opened);
  EXPECT_LT(Time().GetOfflineOffer().minutes, -170.0);
  EXPECT_EQ(Time().GetOfflineOffer().amount, 0);
  EXPECT_EQ(Warnings("no offline kcal are offered"), 1u);
  EXPECT_EQ(Kcal(), held);
  Log::StopCapture();
}

TEST_F(OfflineFixture, TheBalanceStopsAtTheLargestAmount) {
  ComeBackAfter(90min, 3, kMost - 100);
  ASSERT_NE(Form(), nullptr);
  WaitForAds();
  Press("OnGetMultipleKcalButtonClick");
  RunSeconds(8.0);
  EXPECT_EQ(Kcal(), kMost);
  EXPECT_EQ(Settings()[gobble::Constant::Setting::Kcal], std::to_string(kMost));
}

TEST_F(OfflineFixture, TenSecondsAtTheFirstLevelOfferNothingButTheFormStillOpens) {
  ComeBackAfter(10s, 1);
  OfflineKcalForm* form = Form();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Data().kcal, 0);
  EXPECT_EQ(Shown(form->awayText), "You were away for under a minute.");
}

}  // namespace
}  // namespace gobble_test
