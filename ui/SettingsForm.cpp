/*
 * Shows each switch as a pair of objects, one for on and one for off, with one of them active at a
 * time. The form stores no switch state: opening and both switch presses end in Refresh, which
 * reads SettingsToggles and sets all four marks again.
 */
#include "ui/SettingsForm.h"

#include "core/GameEntry.h"
#include "pacing/TimeComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/FormLogic.h"
#include "ui/SettingsToggles.h"

#include <functional>

namespace gobble {

namespace {

// A handle that yields no object is skipped, so one absent mark does not stop the others.
void Show(const platform::ObjectHandle& handle, bool show) {
  if (platform::GameObject* object = handle.Get()) object->SetActive(show);
}

}  // namespace

const FormFields<SettingsForm> SettingsForm::kLayoutFields = {
    {"soundOn", &SettingsForm::soundOn},
    {"soundOff", &SettingsForm::soundOff},
    {"vibrationOn", &SettingsForm::vibrationOn},
    {"vibrationOff", &SettingsForm::vibrationOff},
};

void SettingsForm::RegisterHandlers(platform::FormHandlers& handlers) {
  UGuiForm::RegisterHandlers(handlers);
  handlers.Add("OnSoundButtonClick", std::function<void()>([this] { OnSoundButtonClick(); }));
  handlers.Add("OnVibrationButtonClick",
               std::function<void()>([this] { OnVibrationButtonClick(); }));
  handlers.Add("OnCloseButtonClick", std::function<void()>([this] { OnCloseButtonClick(); }));
}

void SettingsForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  Refresh();
}

void SettingsForm::Refresh() {
  // Read once for both marks, so they get opposite values: muted hides soundOn and shows soundOff.
  const bool soundMuted = SettingsToggles::IsSoundMuted();
  Show(soundOn, !soundMuted);
  Show(soundOff, soundMuted);
  const bool vibrationOnNow = SettingsToggles::IsVibrationOn();
  Show(vibrationOn, vibrationOnNow);
  Show(vibrationOff, !vibrationOnNow);
}

void SettingsForm::OnSoundButtonClick() {
  // The music keeps its state here: this switch is the effects and the UI clicks.
  SettingsToggles::ToggleSoundGroups(
      {SettingsToggles::kSoundGroup, SettingsToggles::kUISoundGroup});
  // Reads the state back instead of swapping the marks, since without a sound manager the toggle
  // changes nothing.
  Refresh();
}

void SettingsForm::OnVibrationButtonClick() {
  SettingsToggles::ToggleVibration();
  Refresh();
}

void SettingsForm::OnCloseButtonClick() {
  if (TimeComponent* time = GameEntry::Time())
    time->PlayTimeFlowAds();
  else
    platform::Log::Warning("The settings close without the time keeping: no pacing check.");
  // Runs in both cases: without the time component only the pacing check is lost.
  Close(true);
}

}  // namespace gobble
