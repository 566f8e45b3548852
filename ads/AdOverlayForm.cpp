/*
 * Mirrors an AdOverlayState onto the form's scene objects and hands the close tap back to the SDK.
 * Show is the only path in, and it remembers the last countdown and hint so that texts are
 * rewritten only on a change; OnOpen clears that memory for each opening. A tap alters nothing
 * here directly but goes out through AdsComponent.
 */
#include "ads/AdOverlayForm.h"

#include "ads/AdsComponent.h"
#include "ads/MediationAds.h"
#include "core/GameEntry.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/LocalizationManager.h"

#include <cmath>
#include <functional>

namespace gobble {

const FormFields<AdOverlayForm> AdOverlayForm::kLayoutFields = {
    {"card", &AdOverlayForm::card},         {"countdownText", &AdOverlayForm::countdownText},
    {"hintText", &AdOverlayForm::hintText}, {"closeButton", &AdOverlayForm::closeButton},
    {"banner", &AdOverlayForm::banner},     {"bannerBackground", &AdOverlayForm::bannerBackground},
};

namespace {

// Skips a handle that resolves to nothing and an object already in the wanted state, so calling it
// every frame sets nothing twice.
void SetActive(const platform::ObjectHandle& handle, bool active) {
  if (platform::GameObject* object = handle.Get();
      object != nullptr && object->ActiveSelf() != active)
    object->SetActive(active);
}

}  // namespace

void AdOverlayForm::RegisterHandlers(platform::FormHandlers& handlers) {
  UGuiForm::RegisterHandlers(handlers);
  handlers.Add("OnCloseButtonClick", std::function<void()>([this] { OnCloseButtonClick(); }));
}

void AdOverlayForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // Shown at once, even with the time scale at 0.
  if (platform::CanvasGroup* group = CachedCanvasGroup()) group->alpha = 1.0f;
  // No countdown is negative and no hint key is empty, so the first card shown after opening gets
  // both texts written.
  shownSeconds = -1;
  shownHint.clear();
}

int AdOverlayForm::CountdownSeconds(float secondsLeft) {
  // Written as a negation so that NaN also gives 0 and never reaches the integer cast.
  if (!(secondsLeft > 0.0f)) return 0;
  // The small bias absorbs float error just above a whole second: 3.00005 gives 3, while 3.2 gives
  // 4.
  return static_cast<int>(std::ceil(secondsLeft - 1e-4f));
}

std::string AdOverlayForm::Text(std::string_view key) const {
  const platform::LocalizationManager* localization = GameEntry::Localization();
  return localization != nullptr ? localization->GetString(key) : std::string(key);
}

void AdOverlayForm::Show(const platform::AdOverlayState& state) {
  if (platform::CanvasGroup* group = CachedCanvasGroup()) group->alpha = 1.0f;
  SetActive(card, state.showing);
  SetActive(closeButton, state.showing && state.closable);
  if (state.showing) {
    const int seconds = CountdownSeconds(state.secondsLeft);
    if (platform::UiText* text = countdownText.Get(); text != nullptr && seconds != shownSeconds) {
      text->text = std::to_string(seconds);
      shownSeconds = seconds;
    }
    // Rewarded is tested first, so its hint ignores `closable`; an interstitial's changes once it
    // may be closed.
    const char* hint = state.kind == platform::AdUnitKind::Rewarded ? "Ad.Card.RewardedHint"
                       : state.closable                             ? "Ad.Card.InterstitialHint"
                                                                    : "Ad.Card.InterstitialWait";
    // Compares keys, not translated texts, so an unchanged hint costs no lookup.
    if (platform::UiText* text = hintText.Get(); text != nullptr && shownHint != hint) {
      text->text = Text(hint);
      shownHint = hint;
    }
  }
  SetActive(banner, state.bannerVisible);
  if (platform::UiImage* image = bannerBackground.Get())
    image->color = glm::vec4(state.bannerColor[0], state.bannerColor[1], state.bannerColor[2],
                             state.bannerColor[3]);
}

bool AdOverlayForm::OnCloseButtonClick() {
  AdsComponent* ads = GameEntry::Ads();
  return ads != nullptr && ads->Mediation().Sdk().PressClose();
}

}  // namespace gobble
