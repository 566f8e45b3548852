#pragma once
// The settings pop-up: the sound switch (the "Sound" and "UISound" groups together, music
// untouched) and the vibration switch, each showing its on or its off mark, and a close
// button that offers the play-time interstitial before the form goes.
//
// Promises:
// - soundOn is shown exactly while "Sound" is not muted and soundOff exactly while it is;
//   vibrationOn / vibrationOff follow the vibration switch. Set at open and after each press.
// - Closing by its button runs the interstitial pacing check first, then closes at once.
#include "platform/engine/scene/ObjectHandle.h"
#include "ui/UGuiForm.h"

#include <string_view>

namespace platform {
class FormFieldReader;
}

namespace gobble {

class SettingsForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "SettingsForm";
  std::string_view TypeName() const override { return kTypeName; }

  SettingsForm() = default;

  static const FormFields<SettingsForm> kLayoutFields;

  void OnSoundButtonClick();
  void OnVibrationButtonClick();
  void OnCloseButtonClick();

  platform::ObjectHandle soundOn;
  platform::ObjectHandle soundOff;
  platform::ObjectHandle vibrationOn;
  platform::ObjectHandle vibrationOff;

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  void Refresh();
};

}  // namespace gobble
