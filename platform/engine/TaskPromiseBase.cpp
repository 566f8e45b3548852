#include "platform/engine/TaskPromiseBase.h"

#include <exception>

#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Task.h"

namespace platform::detail {

PromiseBase::PromiseBase() {
  Scheduler* current = Scheduler::Current();
  if (current == nullptr) {
    current = &Scheduler::Orphanage();
    orphan = true;
  }
  scheduler = current;
  scheduler->Register(this);
}

PromiseBase::~PromiseBase() {
  UnlinkToken();
  if (queued) scheduler->ForgetDoomed(this);
  if (owner != nullptr) owner->Release();
  scheduler->Unregister(this);
}

void PromiseBase::AdoptToken(const CancellationToken& source) {
  if (token || !source.state_) return;  // the first token among the parameters wins
  token = source.state_;
  tokenNext = token->tasks;
  if (tokenNext != nullptr) tokenNext->tokenPrev = this;
  token->tasks = this;
}

void PromiseBase::UnlinkToken() {
  if (!token) return;
  if (tokenPrev != nullptr) {
    tokenPrev->tokenNext = tokenNext;
  } else {
    token->tasks = tokenNext;
  }
  if (tokenNext != nullptr) tokenNext->tokenPrev = tokenPrev;
  tokenPrev = tokenNext = nullptr;
  token.reset();
}

void PromiseBase::StopChain() {
  PromiseBase* root = Root();
  root->scheduler->Doom(root);
}

bool PromiseBase::FinishAndCanFreeItself() {
  done = true;
  UnlinkToken();  // a finished task has nothing left to cancel
  EndRun();
  // Forgotten (or dropped while it ran) and awaited by no one: nobody will destroy the frame,
  // so it frees itself by not suspending.
  return owner == nullptr && parent == nullptr;
}

coro::coroutine_handle<> PromiseBase::NextAfterFinish() {
  if (parent != nullptr) {
    if (!faulted && !parent->ChainCancelled()) {
      parent->BeginRun();
      return parent->self;
    }
    // No result to go on with, or the awaiter was cancelled meanwhile: the chain ends here.
    parent->StopChain();
  }
  return coro::noop_coroutine();
}

void PromiseBase::Fail() {
  faulted = true;
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("A task ended with an exception: {}", e.what());
  } catch (...) {
    Log::Error("A task ended with an exception of unknown type");
  }
}

void ReportOrphanWait(PromiseBase& promise) {
  if (promise.orphanReported) return;
  promise.orphanReported = true;
  Log::Error("A task started with no frame loop current is waiting; it will never resume");
}

void ReportEmptyAwait() {
  Log::Error("A task awaited an empty Task; the awaiting task stops");
}

}  // namespace platform::detail
