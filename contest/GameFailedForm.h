#pragma once
// The loss: the level's fail count rises and "关卡失败" goes to analytics at open (with
// "关卡失败第一次" too while the count is at most 1); the double button pays twice the amount for
// a completed rewarded ad ("FailedKcalDouble", "Rew_FailedKcalDouble"), and back returns to the
// HUD paying nothing. See ResultForm for the payout.
#include "contest/ResultForm.h"

#include <string_view>

namespace gobble {

class GameFailedForm : public ResultForm {
 public:
  static constexpr std::string_view kTypeName = "GameFailedForm";
  std::string_view TypeName() const override { return kTypeName; }

  static const FormFields<GameFailedForm> kLayoutFields;

  void MissionFailed();
  void OnBackButtonClick();

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnOpen(const platform::UserData& userData) override;
  std::string_view DoubleEventName() const override { return "FailedKcalDouble"; }
  std::string_view DoubleAdLocation() const override { return "Rew_FailedKcalDouble"; }
};

}  // namespace gobble
