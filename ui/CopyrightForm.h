#pragma once
// The rights notice: the game's name and version and the rights holder, with a close button.
//
// Promises:
// - At open the text under `context` becomes the dictionary's "Copyright.Notice" with {0} the
//   game's name ("Game.Name"), {1} its version (the one the game reports to analytics) and
//   {2} the rights holder, the configuration value "Copyright.Holder". A missing holder is a
//   Warning; the notice then names none.
// - Its close button closes it with the fade.
#include "platform/engine/scene/ObjectHandle.h"
#include "ui/UGuiForm.h"

#include <string>
#include <string_view>

namespace platform {
class FormFieldReader;
}

namespace gobble {

class CopyrightForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "CopyrightForm";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr std::string_view kNoticeKey = "Copyright.Notice";
  static constexpr std::string_view kProductNameKey = "Game.Name";
  static constexpr std::string_view kHolderConfig = "Copyright.Holder";

  CopyrightForm() = default;

  static const FormFields<CopyrightForm> kLayoutFields;

  void OnCloseButtonClick() { Close(); }

  // The notice as it is shown now.
  static std::string NoticeText();

  platform::ObjectHandle context;

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnOpen(const platform::UserData& userData) override;
};

}  // namespace gobble
