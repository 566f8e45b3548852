/*
 * Sells levels on the hero's four upgrade tracks, for coins or for a watched ad. A button handler
 * passes its Track to a shared path: UpgradeWithMoney checks and pays at once, while
 * UpgradeWithAds opens an ad whose answer returns through that track's callback to UpgradeAfterAd.
 * Both paths choose the hero's operations through OpsOf and, when they succeed, end in Refresh,
 * which redraws all the tracks. The form keeps no level, price or coin total of its own: hero and
 * coins are fetched from GameEntry at each use, and either may be null.
 */
#include "ui/UpgradeForm.h"

#include "ads/AdsComponent.h"
#include "ads/AdsPlacement.h"
#include "ads/SDKComponent.h"
#include "core/GameEntry.h"
#include "core/events/CustomEventArgs.h"
#include "core/utility/LongExtension.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/HeroComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/framework/FormLogic.h"
#include "ui/UpgradeObjectForm.h"

#include <fmt/format.h>

#include <functional>

namespace gobble {

namespace {

// A handle that resolves to nothing is skipped, so one missing label does not stop the rest of a
// refresh.
void SetText(const platform::ComponentHandle<platform::UiText>& handle, std::string text) {
  if (platform::UiText* label = handle.Get()) label->text = std::move(text);
}

}  // namespace

// The quoted names are the keys of the layout fields, so renaming one here means renaming it in
// the layout as well. The last two entries are plain colours rather than widget handles, which
// makes the button looks a matter of layout data too.
const FormFields<UpgradeForm> UpgradeForm::kLayoutFields = {
    {"eatSecondValueText", &UpgradeForm::eatSecondValueText},
    {"earningValueText", &UpgradeForm::earningValueText},
    {"offlineIncomeValueText", &UpgradeForm::offlineIncomeValueText},
    {"maxKcalValueText", &UpgradeForm::maxKcalValueText},
    {"eatSecondCoinText", &UpgradeForm::eatSecondCoinText},
    {"earningCoinText", &UpgradeForm::earningCoinText},
    {"offlineIncomeCoinText", &UpgradeForm::offlineIncomeCoinText},
    {"maxKcalCoinText", &UpgradeForm::maxKcalCoinText},
    {"eatSecondBgImg", &UpgradeForm::eatSecondBgImg},
    {"earningBgImg", &UpgradeForm::earningBgImg},
    {"offlineIncomeBgImg", &UpgradeForm::offlineIncomeBgImg},
    {"maxKcalBgImg", &UpgradeForm::maxKcalBgImg},
    {"buttonBgOnImg", &UpgradeForm::buttonBgOnImg},
    {"buttonBgOffImg", &UpgradeForm::buttonBgOffImg},
};

void UpgradeForm::RegisterHandlers(platform::FormHandlers& handlers) {
  UGuiForm::RegisterHandlers(handlers);
  // The helper's reference to handlers is used only during this call, but the function it stores
  // keeps a raw this and a copy of op. The stored functions must therefore not run once the form
  // is gone.
  const auto add = [&handlers, this](const char* name, void (UpgradeForm::*op)()) {
    handlers.Add(name, std::function<void()>([this, op] { (this->*op)(); }));
  };
  // Buttons find their handler by these strings, not by the C++ method names; a method can be
  // renamed freely as long as its string stays.
  add("OnEatSecondUpgradeWithMoneyClick", &UpgradeForm::OnEatSecondUpgradeWithMoneyClick);
  add("OnEatSecondUpgradeWithAdsClick", &UpgradeForm::OnEatSecondUpgradeWithAdsClick);
  add("OnEarningUpgradeWithMoneyClick", &UpgradeForm::OnEarningUpgradeWithMoneyClick);
  add("OnEarningUpgradeWithAdsClick", &UpgradeForm::OnEarningUpgradeWithAdsClick);
  add("OnOfflineIncomeUpgradeWithMoneyClick", &UpgradeForm::OnOfflineIncomeUpgradeWithMoneyClick);
  add("OnOfflineIncomeUpgradeWithAdsClick", &UpgradeForm::OnOfflineIncomeUpgradeWithAdsClick);
  add("OnMaxKcalUpgradeWithMoneyClick", &UpgradeForm::OnMaxKcalUpgradeWithMoneyClick);
  add("OnMaxKcalUpgradeWithAdsClick", &UpgradeForm::OnMaxKcalUpgradeWithAdsClick);
}

// ---------------------------------------------------------------------------------------------
// The four tracks

// Forwards to the hero's operations of one track, so the buying and refreshing code is the
// same for all four.
struct UpgradeForm::TrackOps {
  // level and raise are called on the hero itself, isMaxLevel on the object that UpgradeHelper()
  // returns, so the three pointers do not share one receiver.
  int32_t (HeroComponent::*level)() const;
  bool (PlayerHeroUpgradeHelper::*isMaxLevel)() const;
  void (HeroComponent::*raise)();
};

// MaxKcal leaves the switch and takes the return at the end, which gives every path a result. A
// track added to the enum without a case here would get the MaxKcal operations as well.
UpgradeForm::TrackOps UpgradeForm::OpsOf(Track track) {
  switch (track) {
    case Track::EatSecond:
      return {&HeroComponent::GetLvEatSecond, &PlayerHeroUpgradeHelper::IsMaxLvEatAnimationSecond,
              &HeroComponent::AddLvEatSecond};
    case Track::Earning:
      return {&HeroComponent::GetLvEarning, &PlayerHeroUpgradeHelper::IsMaxLvEarning,
              &HeroComponent::AddLvEarning};
    case Track::OfflineIncome:
      return {&HeroComponent::GetLvOfflineIncome, &PlayerHeroUpgradeHelper::IsMaxLvOfflineIncome,
              &HeroComponent::AddLvOfflineIncome};
    case Track::MaxKcal:
      break;
  }
  return {&HeroComponent::GetLvMaxKcal, &PlayerHeroUpgradeHelper::IsMaxLvMaxKcal,
          &HeroComponent::AddLvMaxKcal};
}

std::string UpgradeForm::FloatText(float value) {
  // Seven significant digits, as a float reads in the invariant culture's general format: the
  // error of the 1/100 steps disappears (2 x 0.39999998 shows 0.8). Never localised.
  return fmt::format("{:.7G}", value);
}

void UpgradeForm::Refresh() {
  const HeroComponent* hero = GameEntry::Hero();
  const CoinComponent* coin = GameEntry::Coin();
  if (hero == nullptr || coin == nullptr) {
    platform::Log::Warning("UpgradeForm: no hero or coins to show.");
    return;
  }
  // The total is read once, so the four buttons are judged against the same amount.
  const int64_t coins = coin->GetAllCoin();
  for (const Track track : {Track::EatSecond, Track::Earning, Track::OfflineIncome, Track::MaxKcal})
    RefreshTrack(*hero, track, coins);
}

// Works in two steps: the switch picks the track's value text and its three widgets, then the
// shared tail fills them in. Only the value's formatting differs from track to track.
void UpgradeForm::RefreshTrack(const HeroComponent& hero, Track track, int64_t coins) {
  const int32_t level = (hero.*OpsOf(track).level)();
  std::string value;
  // These start null and are dereferenced after the switch without a check, so each case has to
  // set all three.
  const platform::ComponentHandle<platform::UiText>* valueText = nullptr;
  const platform::ComponentHandle<platform::UiText>* coinText = nullptr;
  const platform::ComponentHandle<platform::UiImage>* bgImg = nullptr;
  switch (track) {
    case Track::EatSecond:
      // The player reads the eating speed as the whole bite: twice the animation's seconds.
      value = FloatText(2.0f * hero.GetEatAnimationSecond(level));
      valueText = &eatSecondValueText;
      coinText = &eatSecondCoinText;
      bgImg = &eatSecondBgImg;
      break;
    case Track::Earning:
      value = FloatText(hero.GetEarning(level));
      valueText = &earningValueText;
      coinText = &earningCoinText;
      bgImg = &earningBgImg;
      break;
    case Track::OfflineIncome:
      value = FloatText(hero.GetOfflineIncome(level));
      valueText = &offlineIncomeValueText;
      coinText = &offlineIncomeCoinText;
      bgImg = &offlineIncomeBgImg;
      break;
    case Track::MaxKcal:
      // The capacity is shown as a short number like the prices, not through FloatText as the
      // other three values are.
      value = LongExtension::ToSimpleString(hero.GetMaxKcal(level));
      valueText = &maxKcalValueText;
      coinText = &maxKcalCoinText;
      bgImg = &maxKcalBgImg;
      break;
  }
  // The price is looked up by the current level and pays for the step to the next one.
  // UpgradeWithMoney uses the same lookup, so the colour shown and the purchase test agree.
  const int64_t price = hero.GetCoinValue(level);
  SetText(*valueText, std::move(value));
  SetText(*coinText, LongExtension::ToSimpleString(price));
  // Having exactly the price counts as enough: at a price of 500, 499 coins give the off colour
  // and 500 the on colour.
  if (platform::UiImage* image = bgImg->Get())
    image->color = coins < price ? buttonBgOffImg : buttonBgOnImg;
}

// ---------------------------------------------------------------------------------------------
// Buying

void UpgradeForm::UpgradeWithMoney(Track track) {
  // The checks all come before the first change, so a refused purchase leaves coins and level as
  // they were. The button stays pressable when the coins are short, which makes these checks the
  // real gate and not the colour.
  HeroComponent* hero = GameEntry::Hero();
  CoinComponent* coin = GameEntry::Coin();
  if (hero == nullptr || coin == nullptr) return;
  const TrackOps ops = OpsOf(track);
  // Has to come before the payment: raising stops by itself at the top level, so without this test
  // a full track would still cost coins.
  if ((hero->UpgradeHelper().*ops.isMaxLevel)()) return;
  // Must be read before the raise, because afterwards the same call would give the price of the
  // following level.
  const int64_t price = hero->GetCoinValue((hero->*ops.level)());
  if (coin->GetAllCoin() < price) return;
  coin->SubCoin(price);
  (hero->*ops.raise)();
  // Runs after both changes, so the track shows its new value and next price, and the other
  // tracks' buttons are recoloured for the smaller coin total.
  Refresh();
  // The level is already raised here, so a purchase made at level 4 reports Lv 5.
  if (track != Track::MaxKcal) return;
  if (SDKComponent* sdk = GameEntry::SDK())
    sdk->MissionCustom("MaxKcalUpgrade_Coin", {{"Lv", hero->GetLvMaxKcal()}});
}

// Only asks for the ad; the level does not change here. The location names the placement in the ad
// request, and the callback decides which track the answer is credited to.
void UpgradeForm::UpgradeWithAds(Track track, const char* location,
                                 void (UpgradeForm::*callback)(AdState)) {
  AdsComponent* ads = GameEntry::Ads();
  if (ads == nullptr) {
    platform::Log::Warning("UpgradeForm: no ads component; '{}' grants nothing.", location);
    return;
  }
  AdsEventInfo info;
  info.Location = location;
  // This is the level before the reward: an ad opened at level 4 carries 4, whereas the coin
  // report above carries the new level. The other tracks leave Level at its default.
  if (track == Track::MaxKcal)
    if (const HeroComponent* hero = GameEntry::Hero()) info.Level = hero->GetLvMaxKcal();
  // The answer may come frames later: reach the form through a handle.
  const platform::ComponentHandle<UpgradeForm> self(this);
  // If the form no longer exists when the answer arrives, the handle gives null and the answer is
  // dropped without a reward.
  ads->OpenRewardAd(info, [self, callback](AdState state) {
    if (UpgradeForm* form = self.Get()) (form->*callback)(state);
  });
}

void UpgradeForm::UpgradeAfterAd(Track track, AdState adState) {
  // Any outcome other than a completed ad ends here, with no level raised and nothing redrawn.
  if (adState != AdState::PlayComplete) return;
  HeroComponent* hero = GameEntry::Hero();
  if (hero == nullptr) return;
  // The add operation itself stops at the top level.
  (hero->*OpsOf(track).raise)();
  // Also runs when the track was already full and the raise did nothing; it then redraws the same
  // level.
  Refresh();
}

void UpgradeForm::OnEatSecondUpgradeWithMoneyClick() {
  UpgradeWithMoney(Track::EatSecond);
}
void UpgradeForm::OnEarningUpgradeWithMoneyClick() {
  UpgradeWithMoney(Track::Earning);
}
void UpgradeForm::OnOfflineIncomeUpgradeWithMoneyClick() {
  UpgradeWithMoney(Track::OfflineIncome);
}
void UpgradeForm::OnMaxKcalUpgradeWithMoneyClick() {
  UpgradeWithMoney(Track::MaxKcal);
}

void UpgradeForm::OnEatSecondUpgradeWithAdsClick() {
  UpgradeWithAds(Track::EatSecond, AdsPlacement::RewardAdsEatSecondUpgrade,
                 &UpgradeForm::OnEatSecondUpgradeCallback);
}
void UpgradeForm::OnEarningUpgradeWithAdsClick() {
  UpgradeWithAds(Track::Earning, AdsPlacement::RewardAdsEarningUpgrade,
                 &UpgradeForm::OnEarningUpgradeCallback);
}
void UpgradeForm::OnOfflineIncomeUpgradeWithAdsClick() {
  UpgradeWithAds(Track::OfflineIncome, AdsPlacement::RewardAdsOfflineIncomeUpgrade,
                 &UpgradeForm::OnOfflineIncomeUpgradeCallback);
}
void UpgradeForm::OnMaxKcalUpgradeWithAdsClick() {
  UpgradeWithAds(Track::MaxKcal, AdsPlacement::RewardAdsMaxKcalUpgrade,
                 &UpgradeForm::OnMaxKcalUpgradeCallback);
}

// The ad's answer carries only an AdState, so each track has its own callback to put the Track
// back in.
void UpgradeForm::OnEatSecondUpgradeCallback(AdState adState) {
  UpgradeAfterAd(Track::EatSecond, adState);
}
void UpgradeForm::OnEarningUpgradeCallback(AdState adState) {
  UpgradeAfterAd(Track::Earning, adState);
}
void UpgradeForm::OnOfflineIncomeUpgradeCallback(AdState adState) {
  UpgradeAfterAd(Track::OfflineIncome, adState);
}
void UpgradeForm::OnMaxKcalUpgradeCallback(AdState adState) {
  UpgradeAfterAd(Track::MaxKcal, adState);
}

// ---------------------------------------------------------------------------------------------
// Life

void UpgradeForm::OnOpen(const platform::UserData& userData) {
  // The base class opens first, then the texts and colours are filled from the current levels,
  // replacing what an earlier open left in them.
  UGuiForm::OnOpen(userData);
  Refresh();
}

void UpgradeForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  // During shutdown no event is fired, and only the base class's close below runs.
  if (!isShutdown) {
    // The tutorial waits for the first; the HUD recounts its upgrade badge on the second.
    if (platform::EventPool* events = GameEntry::Event())
      FireCustom(*events, this, CustomEventId::CloseUpgradeForm);
    // Stands outside the null check above, so the refresh is requested even without an event pool
    // there.
    FireRefreshAllUIEvent();
  }
  UGuiForm::OnClose(isShutdown, userData);
}

void RegisterUpgradeForms(platform::ComponentFactory& factory) {
  RegisterForm<UpgradeForm>(factory);
  RegisterForm<UpgradeObjectForm>(factory);
}

}  // namespace gobble
