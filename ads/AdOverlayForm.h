#pragma once
// What the player sees of the ad SDK stand-in: while a full-screen ad shows, a card over the
// whole screen with "AD", its countdown, a hint, and a close control once the ad may be closed
// (a rewarded ad at any time, forfeiting the reward; an interstitial after its wait); and, while
// the banner shows, a strip at the bottom centre. Tapping the close control is the player's
// close as the SDK knows it.
//
// It lives in the Top group, opened and fed each frame by AdOverlay from the SDK's overlay
// state. It never fades: game time stands still while an ad shows.
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiText.h"
#include "ui/UGuiForm.h"

#include <string>
#include <string_view>

namespace gobble {

class AdOverlayForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "AdOverlayForm";
  std::string_view TypeName() const override { return kTypeName; }

  AdOverlayForm() { FadeTime = 0.0f; }

  // Shows the card and the banner as `state` says.
  void Show(const platform::AdOverlayState& state);
  // The close control: passes the player's close to the SDK (false when it is not offered).
  bool OnCloseButtonClick();

  // Whole seconds left, rounded up, as the card shows them.
  static int CountdownSeconds(float secondsLeft);

  platform::ObjectHandle card;
  platform::ComponentHandle<platform::UiText> countdownText;
  platform::ComponentHandle<platform::UiText> hintText;
  platform::ObjectHandle closeButton;
  platform::ObjectHandle banner;
  platform::ComponentHandle<platform::UiImage> bannerBackground;
  static const FormFields<AdOverlayForm> kLayoutFields;

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  std::string Text(std::string_view key) const;
  int shownSeconds = -1;
  std::string shownHint;
};

}  // namespace gobble
