/*
 * Tells the object-tree loader how to fill the ads components from layout data. Each entry ties a
 * layout key to the member that receives the reference.
 */
#include "ads/AdsComponents.h"

#include "ads/AdOverlayForm.h"
#include "ads/AdsLoadingState.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ComponentFields.h"
#include "platform/framework/FormLogic.h"

namespace gobble {

void RegisterAdsComponents(platform::ComponentFactory& factory) {
  // The keys are the field names used in layouts, so renaming one here breaks the layouts that use
  // it; the member names can change freely.
  factory.Register<AdsLoadingState>([](AdsLoadingState&, platform::ComponentFields& in) {
    in.Ref("loading", &AdsLoadingState::loading);
    in.Ref("loadSuccess", &AdsLoadingState::loadSuccess);
    in.Ref("mask", &AdsLoadingState::mask);
  });
  platform::RegisterFormLogic<AdOverlayForm>(
      factory, [](AdOverlayForm&, platform::FormFieldReader& in) {
        in.Bind("card", &AdOverlayForm::card);
        in.Bind("countdownText", &AdOverlayForm::countdownText);
        in.Bind("hintText", &AdOverlayForm::hintText);
        in.Bind("closeButton", &AdOverlayForm::closeButton);
        in.Bind("banner", &AdOverlayForm::banner);
        in.Bind("bannerBackground", &AdOverlayForm::bannerBackground);
      });
}

}  // namespace gobble
