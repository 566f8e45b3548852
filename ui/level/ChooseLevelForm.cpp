#include "ui/level/ChooseLevelForm.h"

#include "contest/StarComponent.h"
#include "core/GameEntry.h"
#include "platform/framework/FormLogic.h"

#include <string>

namespace gobble {

void ChooseLevelForm::ReadLayout(ChooseLevelForm& form, platform::FormFieldReader& in) {
  form.FadeTime = in.Fields().Float("fadeTime", form.FadeTime);
  in.Bind("levelScrollerController", &ChooseLevelForm::levelScrollerController);
  in.Bind("starText", &ChooseLevelForm::starText);
}

void ChooseLevelForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  if (LevelScrollerController* controller = levelScrollerController.Get()) controller->UpdateData();
  const StarComponent* star = GameEntry::Star();
  if (platform::UiText* text = starText.Get(); text != nullptr && star != nullptr)
    text->text = std::to_string(star->GetCurrentHaveAllStarCount()) + "/" +
                 std::to_string(star->GetAllStarCount());
}

}  // namespace gobble
