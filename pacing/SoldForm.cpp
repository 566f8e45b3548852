/*
 * Captures a kcal amount at open and pays it out as coins, once or doubled, through two buttons.
 * Both routes end in SellFor followed by Close; the plain claim gets there at once, the ad claim
 * only through the callback of the rewarded ad.
 */
#include "pacing/SoldForm.h"

#include "ads/AdsComponent.h"
#include "ads/AdsPlacement.h"
#include "core/GameEntry.h"
#include "core/events/CustomEventArgs.h"
#include "core/utility/LongExtension.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/KcalComponent.h"
#include "pacing/TimeComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "ui/EffectCoinForm.h"
#include "ui/UiPoint.h"

#include <functional>

namespace gobble {

const FormFields<SoldForm> SoldForm::kLayoutFields = {
    {"kcalText1", &SoldForm::kcalText1},
    {"kcalText2", &SoldForm::kcalText2},
    {"coin", &SoldForm::coin},
};

void SoldForm::RegisterHandlers(platform::FormHandlers& handlers) {
  PopUpForm::RegisterHandlers(handlers);
  handlers.Add("OnClaimBtnClick", std::function<void()>([this] { OnClaimBtnClick(); }));
  handlers.Add("OnClaimAdsBtnClick", std::function<void()>([this] { OnClaimAdsBtnClick(); }));
}

void SoldForm::OnOpen(const platform::UserData& userData) {
  PopUpForm::OnOpen(userData);
  if (const auto* given = std::any_cast<SoldFormData>(&userData)) {
    data = *given;
  } else {
    const KcalComponent* kcal = GameEntry::Kcal();
    data = SoldFormData{kcal != nullptr ? kcal->GetAllKcal() : 0, glm::vec3(0.0f)};
    platform::Log::Warning(
        "The sale pop-up opened without its sale data; it sells the {} kcal held.", data.kcal);
  }
  if (platform::UiText* text = kcalText1.Get())
    text->text = LongExtension::ToSimpleString(data.kcal);
  // OnClaimAdsCallback pays the same sum, so the text and the payout agree: 1500 kcal held stands
  // for 3000 in both.
  if (platform::UiText* text = kcalText2.Get())
    text->text = LongExtension::ToSimpleString(SaturatingAdd(data.kcal, data.kcal));
}

void SoldForm::OnClaimBtnClick() {
  // PacesOnClose is not overridden for this form, so its close runs no pacing check of its own;
  // the plain claim has to ask for it.
  if (TimeComponent* time = GameEntry::Time()) time->PlayTimeFlowAds();
  SellFor(data.kcal);
  Close();
}

void SoldForm::OnClaimAdsBtnClick() {
  AdsComponent* ads = GameEntry::Ads();
  if (ads == nullptr) {
    platform::Log::Warning("No ads component: the doubled sale can not be offered.");
    return;
  }
  AdsEventInfo info;
  info.Location = AdsPlacement::RewFormDoubleSell;
  info.Level = ShowPlayerLevel();
  // The ad's outcome comes later, when this object may be gone or open again for another sale. The
  // handle covers the first case and the serial the second, so an old ad does not pay out new
  // data.
  const platform::ComponentHandle<SoldForm> self(this);
  const int serial = SerialId();
  ads->OpenRewardAd(info, [self, serial](AdState state) {
    SoldForm* form = self.Get();
    if (form != nullptr && form->Available() && form->SerialId() == serial)
      form->OnClaimAdsCallback(state);
  });
}

void SoldForm::OnClaimAdsCallback(AdState adState) {
  if (adState != AdState::PlayComplete) return;
  SellFor(SaturatingAdd(data.kcal, data.kcal));
  Close();
}

void SoldForm::SellFor(int64_t value) {
  if (KcalComponent* kcal = GameEntry::Kcal()) kcal->Sell();
  if (CoinComponent* coins = GameEntry::Coin()) coins->AddCoin(value);
  const platform::GameObject* from = coin.Get();
  EffectCoinForm::Open(from != nullptr ? UiPoint::Of(*from) : glm::vec3(0.0f), data.endPos,
                       EffectCoinFormData::kCoin);
  // Offline kcal are counted from this moment on, so the minutes before the sale are not paid
  // again.
  if (TimeComponent* time = GameEntry::Time()) time->UpdateLasTime();
  if (platform::EventPool* events = GameEntry::Event())
    FireCustom(*events, this, CustomEventId::Sell);
}

}  // namespace gobble
