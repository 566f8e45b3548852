#pragma once
// The overlay of a rewarded-ad button: a turning spinner and a mask until a rewarded ad is
// ready (or the free-reward switch is on), then the button's ready content.
//
// Promises:
// - Each time its object becomes active it starts in the loading view and checks readiness
//   every frame; the view switches in the frame the answer changes.
// - The spinner turns `loading` a full turn (-360 degrees about z) each second; it stops when
//   the object becomes inactive.
//
// Layout: {"type": "AdsLoadingState", "loading": "Spinner", "loadSuccess": "Content",
// "mask": "Mask"} (objects in the button's tree).
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectHandle.h"

#include <string_view>

namespace gobble {

class AdsLoadingState : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "AdsLoadingState";
  std::string_view TypeName() const override { return kTypeName; }

  AdsLoadingState() = default;
  AdsLoadingState(const AdsLoadingState& other)
      : Component(other),
        loading(other.loading),
        loadSuccess(other.loadSuccess),
        mask(other.mask) {}

  // A rewarded ad is ready, or every rewarded request succeeds at once.
  static bool IsAdsReady();
  bool IsLoadSuccess() const { return isLoadSuccess; }
  // Stores the state and refreshes the view when it changes.
  void SetIsLoadSuccess(bool value);

  platform::ObjectHandle loading;
  platform::ObjectHandle loadSuccess;
  platform::ObjectHandle mask;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshView();
  platform::Task<> Spin(platform::CancellationToken token);
  platform::Task<> Watch(platform::CancellationToken token);

  platform::CancellationSource cts;
  platform::TweenHandle spinTween{};
  bool isLoadSuccess = false;
};

}  // namespace gobble
