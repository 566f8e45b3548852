/*
 * Refreshes the level list and writes the star total each time the form opens, with both read anew
 * from their components.
 */
#include "ui/level/ChooseLevelForm.h"

#include "contest/StarComponent.h"
#include "core/GameEntry.h"
#include "platform/framework/FormLogic.h"

#include <string>

namespace gobble {

const FormFields<ChooseLevelForm> ChooseLevelForm::kLayoutFields = {
    {"levelScrollerController", &ChooseLevelForm::levelScrollerController},
    {"starText", &ChooseLevelForm::starText},
};

void ChooseLevelForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  if (LevelScrollerController* controller = levelScrollerController.Get()) controller->UpdateData();
  const StarComponent* star = GameEntry::Star();
  // Without a label or a star component the text stays as it was; the list above is updated
  // regardless.
  if (platform::UiText* text = starText.Get(); text != nullptr && star != nullptr)
    text->text = std::to_string(star->GetCurrentHaveAllStarCount()) + "/" +
                 std::to_string(star->GetAllStarCount());
}

}  // namespace gobble
