#pragma once
// Base of every procedure, the states of the ProcedureMachine. A procedure overrides the hooks
// it needs; the machine calls them:
// - OnInit once, when the machine is built from its list of procedures;
// - OnEnter when the machine changes to it (or starts with it);
// - OnUpdate every frame while it is the current procedure;
// - OnLeave(isShutdown) when the machine changes away from it or shuts down while in it;
// - OnDestroy once, when the machine shuts down.
// Inside any hook a procedure may call ChangeState<T>(): the change happens as soon as the
// hook returns, so a procedure is never left while its own code is still running.
#include <string>
#include <string_view>
#include <typeindex>

namespace platform {

class ProcedureMachine;

class ProcedureState {
 public:
  virtual ~ProcedureState() = default;

  // The class name without namespaces ("ProcedureLaunch"); the state dump shows it. Derived
  // classes may override it; the machine asks once, at Initialize.
  virtual std::string Name() const;

 protected:
  friend class ProcedureMachine;

  virtual void OnInit() {}
  virtual void OnEnter() {}
  // `elapsed` is scaled game time, `realElapsed` unscaled, both in seconds.
  virtual void OnUpdate(float elapsed, float realElapsed) {
    (void)elapsed;
    (void)realElapsed;
  }
  virtual void OnLeave(bool isShutdown) { (void)isShutdown; }
  virtual void OnDestroy() {}

  // Asks the machine to change to the procedure of type T (logs an Error when there is none).
  template <class T>
  void ChangeState();
  // The machine that holds this procedure (valid from OnInit to OnDestroy).
  ProcedureMachine& Machine() const { return *machine_; }

 private:
  ProcedureMachine* machine_ = nullptr;
};

// The readable form of a type's name: namespaces and template arguments kept, namespaces of
// the outermost name dropped ("gobble::ProcedureLaunch" -> "ProcedureLaunch").
std::string ReadableTypeName(std::type_index type);

}  // namespace platform
