#include "platform/engine/Task.h"

namespace platform {

TaskBase::TaskBase(TaskBase&& other) noexcept
    : promise_(other.promise_), released_(other.released_) {
  other.promise_ = nullptr;
  other.released_ = TaskStatus::Empty;
  if (promise_ != nullptr) promise_->owner = this;
}

TaskBase& TaskBase::operator=(TaskBase&& other) noexcept {
  if (this == &other) return *this;
  Drop();
  promise_ = other.promise_;
  released_ = other.released_;
  other.promise_ = nullptr;
  other.released_ = TaskStatus::Empty;
  if (promise_ != nullptr) promise_->owner = this;
  return *this;
}

TaskStatus TaskBase::Status() const {
  if (promise_ == nullptr) return released_;
  if (promise_->done) return promise_->faulted ? TaskStatus::Faulted : TaskStatus::Completed;
  return promise_->doomed ? TaskStatus::Cancelled : TaskStatus::Pending;
}

bool TaskBase::IsDone() const {
  const TaskStatus status = Status();
  return status == TaskStatus::Completed || status == TaskStatus::Cancelled ||
         status == TaskStatus::Faulted;
}

void TaskBase::Release() {
  if (promise_->done) {
    released_ = promise_->faulted ? TaskStatus::Faulted : TaskStatus::Completed;
  } else {
    released_ = TaskStatus::Cancelled;
  }
  promise_ = nullptr;
}

void TaskBase::Drop() {
  released_ = TaskStatus::Empty;
  if (promise_ == nullptr) return;
  detail::PromiseBase* promise = promise_;
  promise_ = nullptr;
  promise->owner = nullptr;
  if (promise->done) {
    // Parked at its final suspension: it owns nothing any more and runs no code.
    promise->self.destroy();
    return;
  }
  // Not finished: cancelled. If another task awaited it, that task is being destroyed too
  // (the awaiter holding this object lives in its frame).
  promise->parent = nullptr;
  if (detail::tRunningTasks > 0) {
    // The running task may be this one or own it: destroy it once that task suspends.
    promise->scheduler->Doom(promise);
    return;
  }
  // Destroyed now, inside the destruction of whatever holds it: an awaited task's locals go
  // before those of its awaiter, which they may refer to.
  if (promise->queued) promise->scheduler->ForgetDoomed(promise);
  promise->doomed = true;
  promise->self.destroy();
}

void TaskBase::Forget() {
  if (promise_ == nullptr) return;
  detail::PromiseBase* promise = promise_;
  promise_ = nullptr;
  released_ = TaskStatus::Empty;
  promise->owner = nullptr;
  if (promise->done) {
    promise->self.destroy();
    return;
  }
  promise->detached = true;  // frees itself when it finishes; the queue frees it if doomed
}

void TaskBase::Cancel() {
  if (promise_ == nullptr || promise_->done) return;
  detail::PromiseBase* root = promise_->Root();
  Scheduler* scheduler = root->scheduler;
  scheduler->Doom(root);
  scheduler->DestroyDoomedIfIdle();
}

}  // namespace platform
