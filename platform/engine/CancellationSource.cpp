/*
 * Ends all tasks that share one cancel state. The destructor, move assignment, Cancel and Restart
 * all go through CancelRun, which marks the task chains first and then has their schedulers
 * destroy them. A source that was moved from has no state, and cancelling it does nothing.
 */
#include "platform/engine/CancellationSource.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Scheduler.h"
#include "platform/engine/TaskPromiseBase.h"

namespace platform {

CancellationSource::CancellationSource() : state_(std::make_shared<detail::CancelState>()) {}

CancellationSource::~CancellationSource() {
  CancelRun(state_);
}

CancellationSource::CancellationSource(CancellationSource&& other) noexcept
    : state_(std::move(other.state_)) {}

CancellationSource& CancellationSource::operator=(CancellationSource&& other) noexcept {
  if (this != &other) {
    CancelRun(state_);
    state_ = std::move(other.state_);
  }
  return *this;
}

void CancellationSource::Cancel() {
  CancelRun(state_);
}

CancellationToken CancellationSource::Restart() {
  CancelRun(state_);
  // A cancelled state is never reset, so tokens of the old run stay cancelled.
  state_ = std::make_shared<detail::CancelState>();
  return Token();
}

// Taken by value: the copy keeps the state alive even if destroying a task's frame destroys or
// restarts the source.
void CancellationSource::CancelRun(std::shared_ptr<detail::CancelState> state) {
  if (!state || state->cancelled) return;
  // Set before any frame is destroyed, so a nested cancel of the same state returns at once.
  state->cancelled = true;
  // First mark every chain (nothing is destroyed while the list is walked), then let each
  // scheduler destroy what it can now.
  std::vector<Scheduler*> schedulers;
  for (detail::PromiseBase* task = state->tasks; task != nullptr; task = task->tokenNext) {
    // The token's task may be awaited by others, so the chain is doomed from its root.
    detail::PromiseBase* root = task->Root();
    root->scheduler->Doom(root);
    if (std::find(schedulers.begin(), schedulers.end(), root->scheduler) == schedulers.end())
      schedulers.push_back(root->scheduler);
  }
  for (Scheduler* scheduler : schedulers) scheduler->DestroyDoomedIfIdle();
}

}  // namespace platform
