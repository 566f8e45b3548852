/*
 * Runs the end of a level as one guarded start followed by a delayed form. PlaySettle goes through
 * BeginSettle, which raises isSettling, and then starts a coroutine that waits before it opens the
 * result form. Init or Revive must lower the flag before PlaySettle can run again. The
 * scene-change requests share none of this state and only forward to a procedure.
 */
#include "contest/SettleComponent.h"

#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/UIFormId.h"
#include "core/events/GameEndEventArgs.h"
#include "core/events/GameStartEventArgs.h"
#include "core/procedure/ProcedureEnd.h"
#include "core/procedure/ProcedureMain.h"
#include "core/procedure/ProcedureMenu.h"
#include "platform/engine/Log.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/ProcedureMachine.h"
#include "presentation/VibrationComponent.h"
#include "presentation/entity/EffectData.h"
#include "presentation/entity/EntityExtension.h"

#include <memory>

namespace gobble {

void SettleComponent::Start() {
  platform::EventPool* events = GameEntry::Event();
  // The Empty test keeps a repeated Start from registering the handler twice.
  if (events == nullptr || !subscriptions.Empty()) return;
  subscriptions.Listen(*events, GameStartEventArgs::EventId(), this, &SettleComponent::OnGameStart);
}

void SettleComponent::Shutdown() {
  sequence.Cancel();
  subscriptions.Reset();
}

void SettleComponent::OnGameStart(const void* /*sender*/, const platform::GameEventArgs& /*e*/) {}

void SettleComponent::BeginSettle() {
  // Raised before the event is fired, so a game-end handler that asks IsSettling sees true and a
  // nested PlaySettle returns at once.
  isSettling = true;
  if (platform::EventPool* events = GameEntry::Event())
    events->Fire(this, GameEndEventArgs::Create());
  UIExtension::OpenUIForm(UIFormId::InputMaskForm);
}

void SettleComponent::PlaySettle() {
  if (isSettling) return;
  BeginSettle();
  // SetIsSuccess must have been called by now; Init leaves the flag false, so a level nobody
  // marked as won takes the failure branch.
  if (isSuccess) {
    // The effect starts at once and the form follows after 1 s, so the 5 s effect is still running
    // when the form opens.
    ShowSuccessEffect();
    SuccessSequence(sequence.Restart()).Forget();
  } else {
    FailedSequence(sequence.Restart()).Forget();
  }
}

// Opens the success form at once, with no delay and no effect, and neither reads nor sets
// isSuccess.
void SettleComponent::PlaySettleForceSuccess() {
  if (isSettling) return;
  BeginSettle();
  UIExtension::OpenUIForm(UIFormId::GameSuccessForm);
  if (VibrationComponent* vibration = GameEntry::Vibration())
    vibration->PlayVibration(platform::HapticType::Success);
}

void SettleComponent::PlaySettleForceFailed() {
  // BeginSettle is not involved here: no game-end event, no input mask, and isSettling keeps its
  // value.
  FailedSequence(sequence.Restart()).Forget();
}

void SettleComponent::ShowSuccessEffect() {
  platform::EntityManager* manager = GameEntry::Entity();
  // Without an entity manager only the effect is dropped; the caller still goes on to the success
  // form.
  if (manager == nullptr) return;
  auto data = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(),
                                           kSuccessEffectTypeId, kSuccessEffectSeconds);
  data->Position = kSuccessEffectPosition;
  EntityExtension::ShowEffect(*manager, std::move(data));
}

platform::Task<> SettleComponent::SuccessSequence(platform::CancellationToken /*token*/) {
  if (VibrationComponent* vibration = GameEntry::Vibration())
    vibration->PlayVibration(platform::HapticType::Success);
  co_await platform::Delay(kSuccessDelaySeconds);
  UIExtension::OpenUIForm(UIFormId::GameSuccessForm);
}

platform::Task<> SettleComponent::FailedSequence(platform::CancellationToken /*token*/) {
  co_await platform::Delay(kFailedDelaySeconds);
  UIExtension::OpenUIForm(UIFormId::GameFailedForm);
}

void SettleComponent::ChangeGameToMainFromMenu() {
  platform::ProcedureMachine* machine = GameEntry::Procedure();
  if (machine == nullptr) return;
  // The menu procedure is looked up by type, not taken from CurrentProcedure, and a missing one is
  // passed over without a warning.
  if (auto* menu = machine->GetProcedure<ProcedureMenu>()) menu->StartGame();
}

void SettleComponent::ChangeGameToMenuFromMain() {
  platform::ProcedureMachine* machine = GameEntry::Procedure();
  if (machine == nullptr) return;
  if (auto* main = machine->GetProcedure<ProcedureMain>()) main->GotoMenu();
}

void SettleComponent::ChangeGameToEndFromMain() {
  platform::ProcedureMachine* machine = GameEntry::Procedure();
  // A missing machine, no current procedure and a current procedure of another type all end as
  // nullptr, so the one test below covers the three cases.
  auto* main =
      machine != nullptr ? dynamic_cast<ProcedureMain*>(machine->CurrentProcedure()) : nullptr;
  if (main == nullptr) {
    platform::Log::Warning(
        "The end scene is asked for outside the main procedure; nothing changes.");
    return;
  }
  main->GotoEnd();
}

void SettleComponent::ChangeGameToMenuFromEnd() {
  platform::ProcedureMachine* machine = GameEntry::Procedure();
  auto* end =
      machine != nullptr ? dynamic_cast<ProcedureEnd*>(machine->CurrentProcedure()) : nullptr;
  if (end == nullptr) {
    platform::Log::Warning("The menu is asked for outside the end procedure; nothing changes.");
    return;
  }
  end->GotoMenu();
}

}  // namespace gobble
