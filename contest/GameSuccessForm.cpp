/*
 * Extends the result form with the handling of a won level: opening it restarts the effect and
 * reports the win, and the base button pays out, reports and then asks for an interstitial. The
 * button's steps run in that order within one click.
 */
#include "contest/GameSuccessForm.h"

#include "ads/AdsComponent.h"
#include "core/GameEntry.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/FormLogic.h"

#include <functional>

namespace gobble {

const FormFields<GameSuccessForm> GameSuccessForm::kLayoutFields = {
    {"baseKcalText", &ResultForm::baseKcalText},
    {"baseKcalPos", &ResultForm::baseKcalPos},
    {"successEffect", &GameSuccessForm::successEffect},
};

void GameSuccessForm::RegisterHandlers(platform::FormHandlers& handlers) {
  ResultForm::RegisterHandlers(handlers);
  handlers.Add("OnGetBaseKcalButtonClick",
               std::function<void()>([this] { OnGetBaseKcalButtonClick(); }));
}

void GameSuccessForm::OnOpen(const platform::UserData& userData) {
  ResultForm::OnOpen(userData);
  if (platform::GameObject* effect = successEffect.Get()) {
    // Off and on again, so that it plays from the start.
    effect->SetActive(false);
    effect->SetActive(true);
  }
  MissionCompleted();
}

void GameSuccessForm::MissionCompleted() {
  SendLevelEvent("关卡成功");
}

void GameSuccessForm::OnGetBaseKcalButtonClick() {
  // Once paid is set, a further click brings no second payout, event or ad.
  if (paid) return;
  GetKcalAndContinue(baseKcalPos);
  SendLevelEvent("KcalReturn");
  AdsEventInfo info;
  info.Location = "Int_KcalReturn";
  info.Level = ShowPlayerLevel();
  // The callback ignores the ad's state because the payout was requested above and does not depend
  // on how the ad ends. Without an ads component the click simply ends here.
  if (AdsComponent* ads = GameEntry::Ads())
    ads->OpenInterstitialAd(
        info, [](AdState state) { (void)state; }, true);
}

}  // namespace gobble
