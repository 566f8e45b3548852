#pragma once
// The sale pop-up: sell the kcal held for as many coins, or watch a rewarded ad
// ("Rew_Form_DoubleSell") for twice as many.
//
// Promises:
// - It opens with a SoldFormData; the amount paid is the one captured at open (shown short in
//   kcalText1, doubled in kcalText2), whatever the balance does meanwhile. Opened without one
//   it warns and sells the balance held at open.
// - The plain claim runs the interstitial pacing check first, then sells and closes with fade.
// - The ad claim pays and closes only on PlayComplete; a failed or early-closed ad leaves the
//   form open with nothing paid. An outcome arriving after the form has closed is ignored.
// - A sale: the balance becomes 0, the coins are added, the coin flight starts at `coin`, the
//   last-sale time is saved, and Sell (64) is fired with the form as sender.
#include "ads/AdState.h"
#include "pacing/PopUpForm.h"
#include "pacing/SoldFormData.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/uikit/UiText.h"

#include <string_view>

namespace gobble {

class SoldForm : public PopUpForm {
 public:
  static constexpr std::string_view kTypeName = "SoldForm";
  std::string_view TypeName() const override { return kTypeName; }

  void OnClaimBtnClick();
  void OnClaimAdsBtnClick();
  void OnClaimAdsCallback(AdState adState);

  const SoldFormData& Data() const { return data; }

  platform::ComponentHandle<platform::UiText> kcalText1;
  platform::ComponentHandle<platform::UiText> kcalText2;
  platform::ObjectHandle coin;
  static const FormFields<SoldForm> kLayoutFields;

 protected:
  std::string_view OpenEventName() const override { return "PopUp_Sell"; }
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  void SellFor(int64_t value);

  SoldFormData data;
};

}  // namespace gobble
