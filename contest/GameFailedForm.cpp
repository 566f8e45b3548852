/*
 * Extends the result form with the handling of a lost level: opening it records and reports the
 * failure, and the back button leaves without a payout. The paid flag, shared with the base form,
 * lets only one way out take effect.
 */
#include "contest/GameFailedForm.h"

#include "contest/LevelComponent.h"
#include "core/GameEntry.h"
#include "platform/framework/FormLogic.h"

#include <functional>

namespace gobble {

const FormFields<GameFailedForm> GameFailedForm::kLayoutFields = {
    {"baseKcalText", &ResultForm::baseKcalText},
    {"baseKcalPos", &ResultForm::baseKcalPos},
};

void GameFailedForm::RegisterHandlers(platform::FormHandlers& handlers) {
  ResultForm::RegisterHandlers(handlers);
  handlers.Add("OnBackButtonClick", std::function<void()>([this] { OnBackButtonClick(); }));
}

void GameFailedForm::OnOpen(const platform::UserData& userData) {
  ResultForm::OnOpen(userData);
  MissionFailed();
}

void GameFailedForm::MissionFailed() {
  LevelComponent* level = GameEntry::Level();
  // The count must rise before it is read below: a first failure then reads 1 and sends the second
  // event, the next reads 2 and does not. A level too far out to be counted reads 0, which also
  // passes.
  if (level != nullptr) level->AddLevelFailedCountDic();
  SendLevelEvent("关卡失败");
  if (level != nullptr && level->GetLevelFailedCount(level->ShowPlayerLevel()) <= 1)
    SendLevelEvent("关卡失败第一次");
}

void GameFailedForm::OnBackButtonClick() {
  if (paid) return;
  // Leaving pays nothing; a double ad answered after this pays nothing either.
  paid = true;
  Close();
  ReopenMainForm();
}

}  // namespace gobble
