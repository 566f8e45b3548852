/*
 * Owns the procedures, finds them by their dynamic class, and moves from one to another only
 * between hooks. While a hook runs, `inHook_` makes RequestChange just store the target in
 * `pending_`; RunChanges carries it out after the hook returns, so a procedure is not left in the
 * middle of its own call. Initialize comes first, then Enter, then Update once a frame. Shutdown
 * is final: the machine cannot be initialised again after it.
 */
#include "platform/framework/ProcedureMachine.h"

#include <utility>

namespace platform {
namespace {
// NameOf returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoName;
}

// Does nothing further if Shutdown has already run, since that call returns early the second time.
ProcedureMachine::~ProcedureMachine() {
  Shutdown();
}

bool ProcedureMachine::Initialize(std::vector<std::unique_ptr<ProcedureState>> procedures) {
  if (initialized_ || shutDown_) {
    Log::Error("The procedure machine is already initialised.");
    return false;
  }
  for (auto& state : procedures) {
    if (state == nullptr) {
      Log::Error("An empty procedure was given to the procedure machine.");
      continue;
    }
    const ProcedureState& procedure = *state;
    // The key is the class of the object itself, not ProcedureState, which is why Find can be
    // asked with typeid(T).
    const std::type_index type(typeid(procedure));
    if (byType_.count(type) != 0) {
      Log::Error("Procedure '{}' was given twice; the second is dropped.", state->Name());
      continue;
    }
    state->machine_ = this;
    std::string name = state->Name();
    // The index is taken before the push, so it is the place the entry is about to get.
    byType_.emplace(type, procedures_.size());
    procedures_.push_back({std::move(state), std::move(name)});
  }
  if (procedures_.empty()) {
    Log::Error("The procedure machine was given no procedures.");
    return false;
  }
  initialized_ = true;
  // Every procedure exists before any OnInit runs, so one may look another up.
  inHook_ = true;
  for (Entry& entry : procedures_) entry.state->OnInit();
  inHook_ = false;
  pending_ = nullptr;  // nothing is running yet: a change asked for here has nowhere to start
  return true;
}

ProcedureState* ProcedureMachine::Find(std::type_index type) const {
  const auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : procedures_[it->second].state.get();
}

// Compares the pointer as well as the class, so another object of a registered class gets the
// empty name. The argument must point to a live object, because typeid reads its class from it.
const std::string& ProcedureMachine::NameOf(const ProcedureState* procedure) const {
  if (procedure == nullptr) return kNoName;
  const auto it = byType_.find(std::type_index(typeid(*procedure)));
  if (it == byType_.end() || procedures_[it->second].state.get() != procedure) return kNoName;
  return procedures_[it->second].name;
}

const std::string& ProcedureMachine::CurrentProcedureName() const {
  return NameOf(current_);
}

bool ProcedureMachine::Enter(std::type_index type) {
  if (!initialized_ || shutDown_) {
    Log::Error("The procedure machine cannot start: it is not initialised.");
    return false;
  }
  if (current_ != nullptr) {
    Log::Error("The procedure machine has already started (in '{}').", CurrentProcedureName());
    return false;
  }
  ProcedureState* entrance = Find(type);
  if (entrance == nullptr) {
    Log::Error("Can not start procedure '{}': the machine does not hold it.",
               ReadableTypeName(type));
    return false;
  }
  current_ = entrance;
  currentTime_ = 0;
  // A change asked for in OnEnter is only stored while this is set, and RunChanges below carries
  // it out.
  inHook_ = true;
  entrance->OnEnter();
  inHook_ = false;
  RunChanges();
  return true;
}

bool ProcedureMachine::RequestChange(std::type_index type) {
  ProcedureState* next = Find(type);
  if (next == nullptr) {
    Log::Error("Can not change to procedure '{}': the machine does not hold it.",
               ReadableTypeName(type));
    return false;
  }
  if (current_ == nullptr) {
    Log::Error("Can not change to procedure '{}': the machine is not running.",
               ReadableTypeName(type));
    return false;
  }
  if (leaving_) {
    // The procedure being left does not choose where the machine goes.
    Log::Warning("Procedure '{}' asked to change to '{}' while leaving; ignored.",
                 CurrentProcedureName(), NameOf(next));
    return false;
  }
  // Overwrites an earlier request from the same hook, so the last one wins. Asking for the current
  // procedure is accepted too: it is left and entered again, with its time back at zero.
  pending_ = next;
  if (!inHook_) RunChanges();
  return true;
}

void ProcedureMachine::RunChanges() {
  int chained = 0;
  while (pending_ != nullptr && current_ != nullptr) {
    // The count covers one call only. With the limit at 64, 64 changes run and a 65th request is
    // dropped, which ends two procedures that keep sending the machine to each other.
    if (++chained > kMaxChainedChanges) {
      Log::Error("Procedures changed {} times in a row; staying in '{}'.", kMaxChainedChanges,
                 CurrentProcedureName());
      pending_ = nullptr;
      return;
    }
    ProcedureState* next = pending_;
    // Cleared before the hooks run, so that a request made in OnEnter survives for the next turn
    // of the loop.
    pending_ = nullptr;
    inHook_ = true;
    leaving_ = true;
    current_->OnLeave(false);
    leaving_ = false;
    current_ = next;
    currentTime_ = 0;
    next->OnEnter();
    inHook_ = false;
  }
}

void ProcedureMachine::Update(float elapsed, float realElapsed) {
  if (current_ == nullptr) return;
  // Added before the hook, so OnUpdate sees a time that includes this frame. A procedure entered
  // by the RunChanges below gets its first OnUpdate in the next Update.
  currentTime_ += elapsed;
  inHook_ = true;
  current_->OnUpdate(elapsed, realElapsed);
  inHook_ = false;
  RunChanges();
}

void ProcedureMachine::Shutdown() {
  if (shutDown_ || !initialized_) return;
  shutDown_ = true;
  pending_ = nullptr;
  inHook_ = true;
  if (current_ != nullptr) {
    leaving_ = true;
    current_->OnLeave(true);
    leaving_ = false;
    current_ = nullptr;
  }
  // `current_` is already null, so a change asked for in OnDestroy is refused. Procedures and data
  // are cleared only after this loop, so each OnDestroy can still reach both.
  for (Entry& entry : procedures_) entry.state->OnDestroy();
  inHook_ = false;
  procedures_.clear();
  byType_.clear();
  data_.clear();
}

void ProcedureMachine::SetData(std::string_view name, Variant value) {
  const auto it = data_.find(name);
  if (it != data_.end())
    it->second = std::move(value);
  else
    data_.emplace(std::string(name), std::move(value));
}

// The pointer stays valid until the name is removed or the machine shuts down; a later SetData of
// the same name changes the value it points to.
const Variant* ProcedureMachine::GetData(std::string_view name) const {
  const auto it = data_.find(name);
  return it == data_.end() ? nullptr : &it->second;
}

bool ProcedureMachine::RemoveData(std::string_view name) {
  const auto it = data_.find(name);
  if (it == data_.end()) return false;
  data_.erase(it);
  return true;
}

void ProcedureMachine::WarnKind(std::string_view name, const Variant& found,
                                const char* wanted) const {
  Log::Warning("Procedure data '{}' holds {}, not {}; using the default.", name,
               VariantKindName(found), wanted);
}

}  // namespace platform
