/*
 * Folds a small settings panel out and in and names its two icons after the shared switches.
 * Presses arrive through handlers registered by name; each flips one state and then refreshes what
 * shows it. The sound and vibration states live behind SettingsToggles and are read again at each
 * refresh, so the form itself keeps only whether the panel is open.
 */
#include "ui/SettingsButtonForm.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/framework/FormLogic.h"
#include "ui/SettingsToggles.h"

#include <functional>
#include <string>

namespace gobble {

const FormFields<SettingsButtonForm> SettingsButtonForm::kLayoutFields = {
    {"settingForm", &SettingsButtonForm::settingForm},
    {"soundImage", &SettingsButtonForm::soundImage},
    {"vibrationImage", &SettingsButtonForm::vibrationImage},
};

void SettingsButtonForm::RegisterHandlers(platform::FormHandlers& handlers) {
  UGuiForm::RegisterHandlers(handlers);
  handlers.Add("OnSettingButtonClick", std::function<void()>([this] { OnSettingButtonClick(); }));
  handlers.Add("OnSoundButtonClick", std::function<void()>([this] { OnSoundButtonClick(); }));
  handlers.Add("OnVibrationButtonClick",
               std::function<void()>([this] { OnVibrationButtonClick(); }));
}

void SettingsButtonForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // Must come before RefreshPanel, which reads the flag: a panel left open at the last close would
  // otherwise show again.
  isOpenSetting = false;
  RefreshPanel();
}

void SettingsButtonForm::OnSettingButtonClick() {
  isOpenSetting = !isOpenSetting;
  RefreshPanel();
}

void SettingsButtonForm::OnSoundButtonClick() {
  // Each group flips from its own state: with Sound muted and Music playing, one press leaves
  // Sound playing and Music muted. The icon follows Sound alone.
  SettingsToggles::ToggleSoundGroups(
      {SettingsToggles::kSoundGroup, SettingsToggles::kUISoundGroup, SettingsToggles::kMusicGroup});
  RefreshSoundImage();
}

void SettingsButtonForm::OnVibrationButtonClick() {
  SettingsToggles::ToggleVibration();
  RefreshVibrationImage();
}

void SettingsButtonForm::RefreshPanel() {
  platform::GameObject* panel = settingForm.Get();
  if (!isOpenSetting) {
    if (panel != nullptr) panel->SetActive(false);
    return;
  }
  // Both names are set before the panel turns on, so that an image drawn for the first time
  // resolves the current one.
  RefreshVibrationImage();
  RefreshSoundImage();
  if (panel != nullptr) panel->SetActive(true);
}

void SettingsButtonForm::RefreshSoundImage() {
  SetIcon(soundImage, SettingsToggles::IsSoundMuted() ? kSoundMutedSprite : kSoundOnSprite);
}

void SettingsButtonForm::RefreshVibrationImage() {
  SetIcon(vibrationImage,
          SettingsToggles::IsVibrationOn() ? kVibrationOnSprite : kVibrationOffSprite);
}

void SettingsButtonForm::SetIcon(const platform::ComponentHandle<platform::UiImage>& image,
                                 std::string_view spriteName) {
  platform::UiImage* target = image.Get();
  if (target == nullptr) return;
  // The UI draws the named sprite from the atlas. An image resolves its name once, on its
  // first draw, so a name changed after that is not drawn until the sprite service sets the
  // sprites itself.
  target->atlasName = std::string(kNormalAtlas);
  target->spriteName = std::string(spriteName);
}

}  // namespace gobble
