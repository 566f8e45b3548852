#pragma once
// The corner settings button with its fold-out panel: the button opens and closes the panel;
// in it a sound switch ("Sound", "UISound" and "Music" together) and a vibration switch, each
// an icon from the normal UI atlas.
//
// Promises:
// - The panel starts closed at every open; while closed it is hidden.
// - Each time the panel opens its icons are set: vibration "an_zhendong1" (on) or
//   "an_zhendong2" (off); sound "an_shengyin2" while "Sound" is muted, else "an_shengyin1".
//   A switch pressed in the open panel sets its own icon again.
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/uikit/UiImage.h"
#include "ui/UGuiForm.h"

#include <string_view>

namespace platform {
class FormFieldReader;
}

namespace gobble {

class SettingsButtonForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "SettingsButtonForm";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr std::string_view kNormalAtlas = "SpriteAtlas_NormalUI";
  static constexpr std::string_view kVibrationOnSprite = "an_zhendong1";
  static constexpr std::string_view kVibrationOffSprite = "an_zhendong2";
  static constexpr std::string_view kSoundOnSprite = "an_shengyin1";
  static constexpr std::string_view kSoundMutedSprite = "an_shengyin2";

  SettingsButtonForm() = default;

  static const FormFields<SettingsButtonForm> kLayoutFields;

  void OnSettingButtonClick();
  void OnSoundButtonClick();
  void OnVibrationButtonClick();
  bool IsOpenSetting() const { return isOpenSetting; }

  platform::ObjectHandle settingForm;
  platform::ComponentHandle<platform::UiImage> soundImage;
  platform::ComponentHandle<platform::UiImage> vibrationImage;

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  void RefreshPanel();
  void RefreshSoundImage();
  void RefreshVibrationImage();
  static void SetIcon(const platform::ComponentHandle<platform::UiImage>& image,
                      std::string_view spriteName);

  bool isOpenSetting = false;
};

}  // namespace gobble
