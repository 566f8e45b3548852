#pragma once
// The role-unlock pop-up: the lowest ad role still locked, with its icon and the claim label
// "{watched}/{needed} CLAIM"; each completed rewarded ad ("Rew_Form_UnlockRole", reported
// with the role id) counts one ad towards it.
//
// Promises:
// - A completed ad that unlocks the role rebuilds the hero with it and closes the form with
//   fade; one that does not refreshes the icon and the label and keeps the form open for the
//   next ad. Failed or early-closed ads count nothing.
// - Closing it by any path runs the interstitial pacing check.
// - With no ad role left to unlock it says so in the log; its claim then does nothing.
#include "ads/AdState.h"
#include "pacing/PopUpForm.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gobble {

class UnlockRoleForm : public PopUpForm {
 public:
  static constexpr std::string_view kTypeName = "UnlockRoleForm";
  std::string_view TypeName() const override { return kTypeName; }
  // The claim label; {0} ads watched, {1} ads needed.
  static constexpr const char* kClaimFormat = "{0}/{1} CLAIM";

  void OnClaimButtonClick();
  void OnAcceptCallback(AdState adState);

  int32_t RoleId() const { return roleId; }
  // The label for a lock state (-ads still missing) and a table value (-ads needed).
  static std::string ClaimLabel(int64_t lockState, int64_t value);

  platform::ComponentHandle<platform::UiImage> roleImg;
  platform::ComponentHandle<platform::UiText> claimText;
  static const FormFields<UnlockRoleForm> kLayoutFields;

 protected:
  std::string_view OpenEventName() const override { return "PopUp_UnlockRole"; }
  bool PacesOnClose() const override { return true; }
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  void Refresh();

  int32_t roleId = 0;
};

}  // namespace gobble
