#pragma once
// Base of the three buff offers (automatic clicking, both hands, double kcal): a rewarded ad
// at the offer's placement, reported with the displayed level, starts the buff.
//
// Promises:
// - On PlayComplete only: BuffStart (62) is fired with the buff type as its integer payload,
//   the offer's usage counter goes up by one, and the form closes with fade. Other outcomes
//   grant nothing and keep the form open. An outcome arriving after the form closed is
//   ignored.
// - Closing it by any path runs the interstitial pacing check.
#include "ads/AdState.h"
#include "pacing/PopUpForm.h"

#include <cstdint>
#include <string_view>

namespace gobble {

class CountComponent;

class BuffOfferForm : public PopUpForm {
 public:
  void OnAcceptButtonClick();
  void OnAcceptCallback(AdState adState);

  virtual std::string_view AdLocation() const = 0;
  // 1 automatic clicking, 2 both hands, 3 double kcal.
  virtual int32_t BuffType() const = 0;

 protected:
  bool PacesOnClose() const override { return true; }
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  // Adds one to the offer's usage counter.
  virtual void CountUse(CountComponent& count) const = 0;
};

}  // namespace gobble
