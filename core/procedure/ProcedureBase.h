#pragma once
// Base of every procedure of the game, the states of the ProcedureMachine.
// ChangeState<T> is defined with the machine.
#include "platform/framework/ProcedureMachine.h"
#include "platform/framework/ProcedureState.h"

namespace gobble {

class ProcedureBase : public platform::ProcedureState {
 public:
  // Whether the procedure runs before the game's own forms exist, so that any dialog it needs
  // has to be the platform's native one.
  virtual bool UseNativeDialog() const = 0;
};

}  // namespace gobble
