/*
 * Shows a number that drops by one each second, starting from the seconds passed in when the form
 * opens. Opening starts a detached coroutine with a fresh cancellation token, and closing cancels
 * that token. Reaching 0 only ends the count; the form closes itself on the game end event.
 */
#include "contest/CountdownForm.h"

#include "core/GameEntry.h"
#include "core/events/GameEndEventArgs.h"
#include "platform/engine/Log.h"
#include "platform/framework/FormLogic.h"
#include "platform/framework/FormManager.h"

#include <string>

namespace gobble {

const FormFields<CountdownForm> CountdownForm::kLayoutFields = {
    {"countdownText", &CountdownForm::countdownText},
};

void CountdownForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  const platform::CancellationToken token = cts.Restart();
  if (const auto* given = std::any_cast<CountdownFormData>(&userData)) {
    data = *given;
  } else {
    data = CountdownFormData{};
    platform::Log::Warning("The countdown opened without its seconds; it shows 0.");
  }
  Count(token, platform::ComponentHandle<CountdownForm>(this), data.seconds).Forget();
}

// From 3 it shows 3, 2, 1 and 0; a negative start shows nothing.
platform::Task<> CountdownForm::Count(platform::CancellationToken token,
                                      platform::ComponentHandle<CountdownForm> self, int32_t from) {
  for (int32_t n = from; n >= 0; --n) {
    CountdownForm* form = self.Get();
    // Checked again after every wait, because the form may have been closed or destroyed
    // meanwhile. The handle then gives null, where a plain this would dangle.
    if (form == nullptr || token.IsCancellationRequested()) co_return;
    if (platform::UiText* text = form->countdownText.Get()) text->text = std::to_string(n);
    co_await platform::Delay(1.0);
  }
}

void CountdownForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  cts.Cancel();
  UGuiForm::OnClose(isShutdown, userData);
}

void CountdownForm::SubscribeEvent() {
  if (platform::EventPool* events = GameEntry::Event())
    gameEnd = events->Listen(GameEndEventArgs::EventId(), this, &CountdownForm::OnGameEnd);
}

void CountdownForm::UnsubscribeEvent() {
  gameEnd.Reset();
}

void CountdownForm::OnGameEnd(const void* /*sender*/, const platform::GameEventArgs& /*e*/) {
  if (platform::FormManager* forms = GameEntry::UI(); forms != nullptr && Available())
    forms->CloseUIForm(*this);
}

}  // namespace gobble
