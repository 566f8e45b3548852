#pragma once
// The top-level state machine of the application: holds every procedure, runs the current
// one each frame, and keeps the procedure data (named values that procedures hand to each
// other, such as the next scene id).
//
// Promises:
// - Initialize builds the machine once and calls every procedure's OnInit in list order;
// - StartProcedure<T> enters the entrance procedure; ChangeState<T> leaves the current one
//   (OnLeave(false)) and enters T (OnEnter). A change asked for inside a hook happens as soon
//   as that hook returns; when several are asked for in one hook the last one wins; a change
//   asked for in OnEnter follows at once, up to kMaxChainedChanges in a row; one asked for in
//   OnLeave is ignored with a Warning (the procedure being left does not choose);
// - Shutdown leaves the current procedure (OnLeave(true)) and calls every OnDestroy, once
//   (not to be called from inside a hook);
// - asking for a procedure the machine does not hold logs an Error and changes nothing;
// - the typed data getters return the default when the name is missing and the default with
//   a Warning when it holds another kind; nothing throws.
// Frame-thread only.
#include "platform/engine/Log.h"
#include "platform/framework/ProcedureState.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/framework/Variant.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform {

class ProcedureMachine : public ServiceComponent {
 public:
  static constexpr int kMaxChainedChanges = 64;

  ProcedureMachine() = default;
  ProcedureMachine(const ProcedureMachine&) = delete;
  ProcedureMachine& operator=(const ProcedureMachine&) = delete;
  ~ProcedureMachine() override;

  // Takes the procedures (one per class). False, with an Error, when already initialised or
  // the list is empty; a second procedure of a class already given is dropped with an Error.
  bool Initialize(std::vector<std::unique_ptr<ProcedureState>> procedures);
  bool IsInitialized() const { return initialized_; }

  template <class T>
  bool StartProcedure() {
    return Enter(typeid(T));
  }
  // The same change a procedure asks for with ChangeState<T>(), for callers outside the
  // machine (tools, tests).
  template <class T>
  bool ChangeState() {
    return RequestChange(typeid(T));
  }

  // nullptr before StartProcedure and after Shutdown.
  ProcedureState* CurrentProcedure() const { return current_; }
  // "" when there is no current procedure.
  const std::string& CurrentProcedureName() const;
  // Seconds of game time since the current procedure was entered.
  float CurrentProcedureTime() const { return currentTime_; }

  template <class T>
  T* GetProcedure() const {
    return static_cast<T*>(Find(typeid(T)));
  }
  template <class T>
  bool HasProcedure() const {
    return Find(typeid(T)) != nullptr;
  }
  size_t ProcedureCount() const { return procedures_.size(); }
  // The name a procedure was registered under ("" for one the machine does not hold).
  const std::string& NameOf(const ProcedureState* procedure) const;

  // Procedure data.
  void SetData(std::string_view name, Variant value);
  // nullptr when there is no such name.
  const Variant* GetData(std::string_view name) const;
  template <class T>
  T GetData(std::string_view name, T defaultValue) const;
  bool HasData(std::string_view name) const { return GetData(name) != nullptr; }
  bool RemoveData(std::string_view name);
  const std::map<std::string, Variant, std::less<>>& AllData() const { return data_; }

  void Update(float elapsed, float realElapsed) override;
  void Shutdown() override;

 private:
  friend class ProcedureState;

  struct Entry {
    std::unique_ptr<ProcedureState> state;
    std::string name;
  };

  ProcedureState* Find(std::type_index type) const;
  bool Enter(std::type_index type);
  bool RequestChange(std::type_index type);
  // Runs pending changes until none is left (or the chain limit is hit).
  void RunChanges();
  void WarnKind(std::string_view name, const Variant& found, const char* wanted) const;

  std::vector<Entry> procedures_;  // in Initialize order
  std::unordered_map<std::type_index, size_t> byType_;
  ProcedureState* current_ = nullptr;
  ProcedureState* pending_ = nullptr;
  float currentTime_ = 0;
  bool initialized_ = false;
  bool inHook_ = false;
  bool leaving_ = false;
  bool shutDown_ = false;
  std::map<std::string, Variant, std::less<>> data_;
};

template <class T>
void ProcedureState::ChangeState() {
  if (machine_ == nullptr) {
    Log::Error("Procedure '{}' asked for a change before it was initialised.", Name());
    return;
  }
  machine_->RequestChange(typeid(T));
}

template <class T>
T ProcedureMachine::GetData(std::string_view name, T defaultValue) const {
  const Variant* value = GetData(name);
  if (value == nullptr || std::holds_alternative<std::monostate>(*value)) return defaultValue;
  if (const T* held = std::get_if<T>(value)) return *held;
  WarnKind(name, *value, VariantKindName(Variant(std::in_place_type<T>)));
  return defaultValue;
}

}  // namespace platform
