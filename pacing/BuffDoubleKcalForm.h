#pragma once
// The double kcal offer of the pop-up rotation: buff type 3 for a rewarded ad.
#include "ads/AdsPlacement.h"
#include "gameplay/CountComponent.h"
#include "pacing/BuffOfferForm.h"

#include <string_view>

namespace gobble {

class BuffDoubleKcalForm : public BuffOfferForm {
 public:
  static constexpr std::string_view kTypeName = "BuffDoubleKcalForm";
  std::string_view TypeName() const override { return kTypeName; }

  std::string_view AdLocation() const override { return AdsPlacement::RewFormBuffDoubleKcal; }
  int32_t BuffType() const override { return 3; }

 protected:
  std::string_view OpenEventName() const override { return "PopUp_DoubleKcal"; }
  void CountUse(CountComponent& count) const override { count.AddBuff2XKcalCount(); }
};

}  // namespace gobble
