#pragma once
// The player-creation step, shown instead of the HUD while no player exists. When it opens it
// finishes creation on its own (role 1 unlocked, the player marked created, the HUD opened, a
// fade-out), so a first launch goes straight into play; its buttons choose the gender (saved,
// the hero's body rebuilt, the marks refreshed), take the name from its field, open the
// settings, or start with the chosen gender's role.
#include "platform/engine/scene/ObjectHandle.h"
#include "ui/UGuiForm.h"

#include <string_view>

namespace platform {
class FormFieldReader;
}

namespace gobble {

class CreatePlayerForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "CreatePlayerForm";
  std::string_view TypeName() const override { return kTypeName; }
  static const FormFields<CreatePlayerForm> kLayoutFields;

  void OnChooseBoyButtonClick() { ChooseGender(1); }
  void OnChooseGirlButtonClick() { ChooseGender(2); }
  void OnNameChange();
  void OnSettingButtonClick();
  void OnStartButtonClick();

  platform::ObjectHandle chooseBoyButton;
  platform::ObjectHandle chooseGirlButton;
  platform::ObjectHandle nameInputField;

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  void ChooseGender(int32_t gender);
  // Shows the chosen mark (child 1) of the chosen gender's button and hides the other's.
  void RefreshGender(int32_t gender);
  void FinishCreation(int32_t roleId);
};

}  // namespace gobble
