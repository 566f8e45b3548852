#pragma once
// The automatic clicking offer of the pop-up rotation: buff type 1 for a rewarded ad.
#include "ads/AdsPlacement.h"
#include "gameplay/CountComponent.h"
#include "pacing/BuffOfferForm.h"

#include <string_view>

namespace gobble {

class BuffAutoClickForm : public BuffOfferForm {
 public:
  static constexpr std::string_view kTypeName = "BuffAutoClickForm";
  std::string_view TypeName() const override { return kTypeName; }

  std::string_view AdLocation() const override { return AdsPlacement::RewFormBuffAutoClick; }
  int32_t BuffType() const override { return 1; }

 protected:
  std::string_view OpenEventName() const override { return "PopUp_AutoClick"; }
  void CountUse(CountComponent& count) const override { count.AddBuffAutoClickCount(); }
};

}  // namespace gobble
