/*
 * Switches a button between its loading and ready views by polling the ads component. OnEnable
 * resets the view and starts two coroutines under a fresh token: Watch feeds readiness into
 * SetIsLoadSuccess, and Spin starts one tween per turn. OnDisable cancels both and kills the
 * running tween.
 */
#include "ads/AdsLoadingState.h"

#include "ads/AdsComponent.h"
#include "core/GameEntry.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/scene/GameObject.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace gobble {

bool AdsLoadingState::IsAdsReady() {
  const AdsComponent* ads = GameEntry::Ads();
  return ads != nullptr && (ads->IsAdsReady() || ads->IsFreeRewardAds());
}

void AdsLoadingState::SetIsLoadSuccess(bool value) {
  if (value == isLoadSuccess) return;
  isLoadSuccess = value;
  RefreshView();
}

void AdsLoadingState::RefreshView() {
  if (platform::GameObject* m = mask.Get()) m->SetActive(!isLoadSuccess);
  if (platform::GameObject* l = loading.Get()) l->SetActive(!isLoadSuccess);
  if (platform::GameObject* s = loadSuccess.Get()) s->SetActive(isLoadSuccess);
}

void AdsLoadingState::OnEnable() {
  const platform::CancellationToken token = cts.Restart();
  // Set directly and followed by RefreshView, because SetIsLoadSuccess would return early when the
  // flag is already false and leave the objects as the layout had them.
  isLoadSuccess = false;
  RefreshView();
  Spin(token).Forget();
  Watch(token).Forget();
}

void AdsLoadingState::OnDisable() {
  cts.Cancel();
  // The tween belongs to the frame loop, so cancelling the coroutines alone would let the current
  // turn run on.
  if (platform::FrameLoop* loop = platform::FrameLoop::Current()) loop->GetTweens().Kill(spinTween);
}

platform::Task<> AdsLoadingState::Watch(platform::CancellationToken token) {
  (void)token;
  for (;;) {
    SetIsLoadSuccess(IsAdsReady());
    co_await platform::NextFrame();
  }
}

platform::Task<> AdsLoadingState::Spin(platform::CancellationToken token) {
  (void)token;
  for (;;) {
    platform::FrameLoop* loop = platform::FrameLoop::Current();
    if (loop == nullptr) co_return;
    // A value tween of the angle, not of the rotation: a full turn has no shorter way.
    auto angle = std::make_shared<float>(0.0f);
    // The setter captures this handle and the shared angle rather than the component, and looks
    // the object up at each step in case it is gone.
    const platform::ObjectHandle target = loading;
    platform::TweenOptions options;
    options.ease = platform::Ease::Linear;
    options.target = target.Get();
    // Each turn runs from 0 to -360, passing -90 after a quarter of a second. Both ends are the
    // same orientation, so the next turn starts without a jump.
    spinTween = loop->GetTweens().To([angle] { return *angle; },
                                     [angle, target](float value) {
                                       *angle = value;
                                       if (platform::GameObject* object = target.Get())
                                         object->GetTransform().SetLocalRotation(glm::angleAxis(
                                             glm::radians(value), glm::vec3(0.0f, 0.0f, 1.0f)));
                                     },
                                     -360.0f, 1.0f, options);
    co_await platform::Delay(1.0);
  }
}

}  // namespace gobble
