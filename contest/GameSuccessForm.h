#pragma once
// The win: "关卡成功" goes to analytics at open and the success effect replays; the base button
// pays the amount ("KcalReturn", then an interstitial at "Int_KcalReturn"), the double button
// pays twice the amount for a completed rewarded ad ("SuccessKcalDouble",
// "Rew_SuccessKcalDouble"). See ResultForm for the payout.
#include "contest/ResultForm.h"

#include <string_view>

namespace gobble {

class GameSuccessForm : public ResultForm {
 public:
  static constexpr std::string_view kTypeName = "GameSuccessForm";
  std::string_view TypeName() const override { return kTypeName; }

  GameSuccessForm() = default;

  static const FormFields<GameSuccessForm> kLayoutFields;

  void MissionCompleted();
  void OnGetBaseKcalButtonClick();

  platform::ObjectHandle successEffect;

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnOpen(const platform::UserData& userData) override;
  std::string_view DoubleEventName() const override { return "SuccessKcalDouble"; }
  std::string_view DoubleAdLocation() const override { return "Rew_SuccessKcalDouble"; }
};

}  // namespace gobble
