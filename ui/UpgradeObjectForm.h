#pragma once
// The food offer pop-up: the current food beside the food two places beyond the highest
// unlocked one, which a completed rewarded ad ("Rew_Form_GetFood") unlocks and puts in the
// hero's hands. The food between the two stays locked.
//
// Promises:
// - At open, with the offered food inside the Food table and the last food still locked, it
//   shows both foods (name, kcal per bite at the hero's earning level without buffs, icon),
//   sets the data node "Game.IsOpenPopUp" and reports "PopUp_UpgradeFood". Otherwise it
//   closes at once without fade, reports nothing and leaves the flag false.
// - A completed ad unlocks the offered food, makes it current, fires FoodChange with its id,
//   counts an ad-unlocked food, shows it on the hero and closes at once. Other outcomes change
//   nothing and keep the form open.
// - Closing it by any path (not at shutdown, nor a QuietClose) runs the interstitial pacing check;
// every close
//   of a form that showed takes it off the open pop-ups (the flag drops when none is left).
#include "ads/AdState.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiText.h"
#include "ui/UGuiForm.h"

#include <cstdint>
#include <string_view>

namespace platform {
class FormFieldReader;
}

namespace gobble {

class UpgradeObjectForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "UpgradeObjectForm";
  std::string_view TypeName() const override { return kTypeName; }
  // How far beyond the highest unlocked food the offer reaches.
  static constexpr int32_t kOfferStep = 2;

  UpgradeObjectForm() = default;

  static const FormFields<UpgradeObjectForm> kLayoutFields;

  void OnGetButtonClick();

  int32_t CurrentFoodId() const { return currentFoodId; }
  int32_t NextFoodId() const { return nextFoodId; }

  // Layout fields.
  platform::ComponentHandle<platform::UiText> currentFoodNameText;
  platform::ComponentHandle<platform::UiText> nextFoodNameText;
  platform::ComponentHandle<platform::UiText> currentFoodKcalText;
  platform::ComponentHandle<platform::UiText> nextFoodKcalText;
  platform::ComponentHandle<platform::UiImage> currentFoodImg;
  platform::ComponentHandle<platform::UiImage> nextFoodImg;

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  void OnGetCallback(AdState adState);
  void SetCountedOpen(bool open);
  void ShowFood(int32_t foodId, const platform::ComponentHandle<platform::UiText>& nameText,
                const platform::ComponentHandle<platform::UiText>& kcalText,
                const platform::ComponentHandle<platform::UiImage>& image) const;

  int32_t currentFoodId = 0;
  int32_t nextFoodId = 0;
  bool countedOpen = false;
};

}  // namespace gobble
