/*
 * Stores the picked level and then asks for the scene change that fits the current procedure. In a
 * procedure that is neither main nor menu the level is just stored.
 */
#include "ui/level/LevelPlay.h"

#include "contest/LevelComponent.h"
#include "contest/SettleComponent.h"
#include "core/GameEntry.h"
#include "core/procedure/ProcedureMain.h"
#include "core/procedure/ProcedureMenu.h"
#include "platform/engine/Log.h"
#include "platform/framework/ProcedureMachine.h"

namespace gobble {

bool PlayLevel(int32_t level) {
  LevelComponent* levels = GameEntry::Level();
  if (levels == nullptr || level < 1) {
    platform::Log::Warning("Level {} can not be played; the level stays {}.", level,
                           levels != nullptr ? levels->ShowPlayerLevel() : 0);
    return false;
  }
  // The level is set before either change is requested, so the procedure that follows finds the
  // new number.
  levels->SetShowLevel(level);
  SettleComponent* settle = GameEntry::Settle();
  const platform::ProcedureMachine* machine = GameEntry::Procedure();
  const platform::ProcedureState* current =
      machine != nullptr ? machine->CurrentProcedure() : nullptr;
  // Still true, because the level has already been set even though no scene change can be
  // requested.
  if (settle == nullptr || current == nullptr) return true;
  if (dynamic_cast<const ProcedureMain*>(current) != nullptr) {
    settle->ChangeGameToMenuFromMain();
  } else if (dynamic_cast<const ProcedureMenu*>(current) != nullptr) {
    settle->ChangeGameToMainFromMenu();
  }
  return true;
}

}  // namespace gobble
