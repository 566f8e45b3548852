/*
 * Carries an offer from the tap on its accept button, through a rewarded ad, to the reward. The
 * button is bound by handler name, the ad's outcome comes back through a callback, and derived
 * forms supply the placement, buff type and usage counter.
 */
#include "pacing/BuffOfferForm.h"

#include "ads/AdsComponent.h"
#include "core/GameEntry.h"
#include "core/events/CustomEventArgs.h"
#include "gameplay/CountComponent.h"
#include "platform/engine/Log.h"

#include <functional>
#include <string>

namespace gobble {

void BuffOfferForm::RegisterHandlers(platform::FormHandlers& handlers) {
  PopUpForm::RegisterHandlers(handlers);
  handlers.Add("OnAcceptButtonClick", std::function<void()>([this] { OnAcceptButtonClick(); }));
}

void BuffOfferForm::OnAcceptButtonClick() {
  AdsComponent* ads = GameEntry::Ads();
  if (ads == nullptr) {
    platform::Log::Warning("No ads component: the offer '{}' can not be taken.", AssetName());
    return;
  }
  AdsEventInfo info;
  info.Location = std::string(AdLocation());
  info.Level = ShowPlayerLevel();
  // The outcome may come long after the tap. The handle covers a form that is gone, Available a
  // form no longer open, and the serial id the same object opened again for another showing.
  const platform::ComponentHandle<BuffOfferForm> self(this);
  const int serial = SerialId();
  ads->OpenRewardAd(info, [self, serial](AdState state) {
    BuffOfferForm* form = self.Get();
    if (form != nullptr && form->Available() && form->SerialId() == serial)
      form->OnAcceptCallback(state);
  });
}

void BuffOfferForm::OnAcceptCallback(AdState adState) {
  if (adState != AdState::PlayComplete) return;
  // A missing event pool or counter doesn't stop the rest, so the form still closes.
  if (platform::EventPool* events = GameEntry::Event())
    FireCustom(*events, this, CustomEventId::BuffStart, BuffType());
  if (CountComponent* count = GameEntry::Count())
    CountUse(*count);
  else
    platform::Log::Warning("No counters: the use of offer '{}' is not counted.", AssetName());
  Close();
}

}  // namespace gobble
