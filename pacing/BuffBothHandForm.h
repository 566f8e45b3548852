#pragma once
// The both hands offer of the pop-up rotation: buff type 2 for a rewarded ad.
#include "ads/AdsPlacement.h"
#include "gameplay/CountComponent.h"
#include "pacing/BuffOfferForm.h"

#include <string_view>

namespace gobble {

class BuffBothHandForm : public BuffOfferForm {
 public:
  static constexpr std::string_view kTypeName = "BuffBothHandForm";
  std::string_view TypeName() const override { return kTypeName; }

  std::string_view AdLocation() const override { return AdsPlacement::RewFormBuffBothHand; }
  int32_t BuffType() const override { return 2; }

 protected:
  std::string_view OpenEventName() const override { return "PopUp_BothHand"; }
  void CountUse(CountComponent& count) const override { count.AddBuffDoubleHandCount(); }
};

}  // namespace gobble
