#include "ads/AdsComponents.h"

#include "ads/AdsLoadingState.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ComponentFields.h"

namespace gobble {

void RegisterAdsComponents(platform::ComponentFactory& factory) {
  factory.Register<AdsLoadingState>([](AdsLoadingState&, platform::ComponentFields& in) {
    in.Ref("loading", &AdsLoadingState::loading);
    in.Ref("loadSuccess", &AdsLoadingState::loadSuccess);
    in.Ref("mask", &AdsLoadingState::mask);
  });
}

}  // namespace gobble
