/*
 * Counts game time frame by frame while the object is on and closes the form beside it once the
 * limit is passed.
 */
#include "ui/AutoCloseForm.h"

#include "platform/engine/FrameLoop.h"
#include "platform/engine/TaskWaits.h"
#include "platform/engine/scene/GameObject.h"
#include "ui/UGuiForm.h"

namespace gobble {

void AutoCloseForm::OnEnable() {
  curSecond = 0.0f;
  Count(cts_.Restart(), platform::ComponentHandle<AutoCloseForm>(this)).Forget();
}

void AutoCloseForm::OnDisable() {
  curSecond = 0.0f;
  cts_.Cancel();
}

platform::Task<> AutoCloseForm::Count(platform::CancellationToken /*token*/,
                                      platform::ComponentHandle<AutoCloseForm> self) {
  while (true) {
    co_await platform::NextFrame();
    AutoCloseForm* a = self.Get();
    platform::FrameLoop* loop = platform::FrameLoop::Current();
    if (a == nullptr || loop == nullptr) co_return;
    a->curSecond += loop->GetTime().DeltaTime();
    if (a->curSecond > a->closeSecond) {
      // Zeroed before the event, so a form that stays open needs another full closeSecond to fire
      // again.
      a->curSecond = 0.0f;
      a->closeEvent.Invoke();
      // A closeEvent listener may have destroyed this component, so the handle is resolved again
      // before use.
      if ((a = self.Get()) == nullptr) co_return;
      if (auto* form = a->Owner()->GetComponent<UGuiForm>()) form->Close();
    }
  }
}

}  // namespace gobble
