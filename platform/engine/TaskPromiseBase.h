#pragma once
// The part of a task's coroutine promise that does not depend on the result type: which
// scheduler the task belongs to, who owns its frame, which task awaits it, its cancellation
// token and its run state. Internal to the task machinery (Task.h, Scheduler).
#include <cstdint>

#include "platform/engine/CancellationSource.h"
#include "platform/engine/Coroutine.h"

namespace platform {

class Scheduler;
class TaskBase;

namespace detail {

// Number of task frames executing right now on this thread (a task's body is on the stack
// between its resume and its next suspension). While it is above zero no frame may be
// destroyed: the one being destroyed could be on the stack.
inline constinit thread_local int tRunningTasks = 0;

class PromiseBase {
 public:
  // Registers with the current scheduler (see Scheduler::Current).
  PromiseBase();
  ~PromiseBase();
  PromiseBase(const PromiseBase&) = delete;
  PromiseBase& operator=(const PromiseBase&) = delete;

  // Tasks take their cancellation from the first CancellationToken among their parameters.
  void AdoptToken(const CancellationToken& token);

  void BeginRun() {
    running = true;
    ++tRunningTasks;
  }
  void EndRun() {
    running = false;
    --tRunningTasks;
  }

  // True when this task or any task awaiting it (up the chain) was cancelled or dropped.
  bool ChainCancelled() const {
    for (const PromiseBase* p = this; p != nullptr; p = p->parent)
      if (p->doomed || (p->token && p->token->cancelled)) return true;
    return false;
  }
  // The outermost task of the chain of awaiters that ends at this one.
  PromiseBase* Root() {
    PromiseBase* p = this;
    while (p->parent != nullptr) p = p->parent;
    return p;
  }
  // Ends the whole chain quietly: the root is destroyed at the next safe point, which destroys
  // every frame it owns. Called by a suspended task only.
  void StopChain();

  // Final suspension: marks the task done and tells whether the frame may free itself now
  // (nobody holds it); otherwise returns what to resume next (the awaiting task, or nothing).
  bool FinishAndCanFreeItself();
  coro::coroutine_handle<> NextAfterFinish();

  // Logs the exception escaping the task body (called from unhandled_exception).
  void Fail();

  coro::coroutine_handle<> self;
  Scheduler* scheduler = nullptr;
  PromiseBase* parent = nullptr;  // the task awaiting this one
  TaskBase* owner = nullptr;      // the Task object holding this frame, if any
  std::shared_ptr<CancelState> token;
  PromiseBase* tokenPrev = nullptr;
  PromiseBase* tokenNext = nullptr;
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool running = false;
  bool done = false;
  bool faulted = false;
  bool detached = false;  // forgotten: the scheduler owns the frame
  bool doomed = false;    // will never run again
  bool queued = false;    // waiting in the scheduler's destruction queue
  bool orphan = false;    // started with no scheduler current: its waits never end
  bool orphanReported = false;

 private:
  void UnlinkToken();
};

// Logs a wait made by a task that belongs to no frame loop (once per task).
void ReportOrphanWait(PromiseBase& promise);
// Logs an await of a Task that holds no task.
void ReportEmptyAwait();

}  // namespace detail
}  // namespace platform
