/*
 * Registers the folder's two scene types with the given factory: AdsLoadingState with its three
 * object references bound under keys spelled like the fields, and the overlay form through
 * RegisterForm.
 */
#include "ads/AdsComponents.h"

#include "ads/AdOverlayForm.h"
#include "ads/AdsLoadingState.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ComponentFields.h"
#include "platform/framework/FormLogic.h"

namespace gobble {

void RegisterAdsComponents(platform::ComponentFactory& factory) {
  factory.Register<AdsLoadingState>([](AdsLoadingState&, platform::ComponentFields& in) {
    in.Ref("loading", &AdsLoadingState::loading);
    in.Ref("loadSuccess", &AdsLoadingState::loadSuccess);
    in.Ref("mask", &AdsLoadingState::mask);
  });
  RegisterForm<AdOverlayForm>(factory);
}

}  // namespace gobble
