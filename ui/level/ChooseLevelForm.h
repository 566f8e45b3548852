#pragma once
// The level chooser: a scrolling list of level pages (LevelScrollerController) and the star
// total earned out of all there are ("12/90"). No flow of the game opens it; the debug form
// does.
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/uikit/UiText.h"
#include "ui/UGuiForm.h"
#include "ui/level/LevelScrollerController.h"

#include <string_view>

namespace gobble {

class ChooseLevelForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "ChooseLevelForm";
  std::string_view TypeName() const override { return kTypeName; }

  ChooseLevelForm() = default;

  static const FormFields<ChooseLevelForm> kLayoutFields;

  platform::ComponentHandle<LevelScrollerController> levelScrollerController;
  platform::ComponentHandle<platform::UiText> starText;

 protected:
  void OnOpen(const platform::UserData& userData) override;
};

}  // namespace gobble
