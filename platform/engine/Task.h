#pragma once
// Tasks: the game's long flows (transitions over 30 frames, fades, countdowns, "wait until the
// entity has loaded") written as C++20 coroutines that return Task<T>.
//
//   Task<> FadeIn(CancellationToken ct, Image& image) {
//     for (int i = 1; i <= 10; ++i) {
//       image.alpha = i / 10.0f;
//       co_await Delay(0.02);
//     }
//   }
//   FadeIn(fadeCts_.Restart(), image).Forget();
//
// What a task promises:
// - It starts at once: calling the coroutine runs its body up to the first wait.
// - It belongs to the scheduler that was current when it started (Scheduler::Current()) and
//   resumes only in that loop's frame phases (waits: TaskWaits.h).
// - `co_await std::move(task)` waits for another task and yields its result; the awaiting
//   task then owns the awaited one. Awaiting a task that was cancelled or failed ends the
//   awaiting task too, quietly (there is no result to go on with).
// - Cancellation comes from the first CancellationToken among the coroutine's parameters.
//   Cancelling ends the task quietly: its frame and the frames of the tasks it awaits are
//   destroyed (destructors run), no code after the current wait runs, nothing is logged, no
//   continuation runs. A task that is about to resume (or to wait) and finds its token
//   cancelled stops the same way. Cancelling a task that another task awaits ends the
//   awaiting chain as well.
// - Fire-and-forget is explicit: Forget() (or Scheduler::Spawn) hands the frame to the
//   scheduler, which frees it when the task ends, or at shutdown.
// - Dropping a Task that has not finished (its destructor, or assigning over it) cancels the
//   task as above. A finished task keeps its result until the Task object goes.
// - An exception escaping the body is logged as an Error and ends the task (status Faulted);
//   it never reaches the frame loop.
// Frames are destroyed only at safe points: when no task body is on the stack. A task
// cancelled or dropped while some task is running (it may be the caller itself) is destroyed
// right after the running task suspends, and never resumes in between.
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TaskPromiseBase.h"
#include "platform/engine/TaskWaits.h"

namespace platform {

enum class TaskStatus : uint8_t {
  Empty,      // holds no task (default constructed, moved from, forgotten)
  Pending,    // started and not finished
  Completed,  // returned; Result() is available
  Cancelled,  // ended by cancellation, by being dropped, or by scheduler shutdown
  Faulted,    // ended by an exception (logged)
};

template <class T>
class Task;

namespace detail {
template <class U>
class TaskAwaiter;
}

// What every Task<T> has, whatever its result type.
class TaskBase {
 public:
  TaskBase() = default;
  ~TaskBase() { Drop(); }
  TaskBase(TaskBase&& other) noexcept;
  TaskBase& operator=(TaskBase&& other) noexcept;
  TaskBase(const TaskBase&) = delete;
  TaskBase& operator=(const TaskBase&) = delete;

  TaskStatus Status() const;
  bool IsPending() const { return Status() == TaskStatus::Pending; }
  bool IsCompleted() const { return Status() == TaskStatus::Completed; }
  bool IsCancelled() const { return Status() == TaskStatus::Cancelled; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  // Completed, cancelled or faulted.
  bool IsDone() const;

  // Hands the task to its scheduler; this object becomes empty.
  void Forget();
  // Cancels this task (and any task awaiting it) quietly.
  void Cancel();

 protected:
  explicit TaskBase(detail::PromiseBase* promise) : promise_(promise) { promise_->owner = this; }

  detail::PromiseBase* promise_ = nullptr;
  TaskStatus released_ = TaskStatus::Empty;  // status once the frame is gone

 private:
  friend class detail::PromiseBase;
  friend class Scheduler;
  template <class U>
  friend class detail::TaskAwaiter;

  // The frame was destroyed while this object held it (cancellation, shutdown).
  void Release();
  void Drop();
};

namespace detail {

template <class T>
class PromiseResult : public PromiseBase {
 public:
  void return_value(T value) { result.emplace(std::move(value)); }
  std::optional<T> result;
};

template <>
class PromiseResult<void> : public PromiseBase {
 public:
  void return_void() {}
};

struct FinalAwaiter {
  PromiseBase* promise;
  bool await_ready() noexcept { return promise->FinishAndCanFreeItself(); }
  coro::coroutine_handle<> await_suspend(coro::coroutine_handle<>) noexcept {
    return promise->NextAfterFinish();
  }
  void await_resume() noexcept {}
};

class WaitAwaiterBase {
 protected:
  explicit WaitAwaiterBase(PromiseBase* promise) : promise_(promise) {}

  bool Cancelled() const { return promise_->ChainCancelled(); }
  // Called first thing in await_suspend: true when the wait should be registered.
  bool Suspending() {
    promise_->EndRun();
    if (promise_->ChainCancelled()) {
      promise_->StopChain();
      return false;
    }
    if (promise_->orphan) {
      ReportOrphanWait(*promise_);
      return false;
    }
    return true;
  }

  PromiseBase* promise_;
};

class FramesAwaiter : WaitAwaiterBase {
 public:
  FramesAwaiter(PromiseBase* promise, uint64_t frames)
      : WaitAwaiterBase(promise), frames_(frames) {}
  bool await_ready() const { return frames_ == 0 && !Cancelled(); }
  void await_suspend(coro::coroutine_handle<>) {
    if (Suspending()) promise_->scheduler->WaitFrames(promise_, frames_);
  }
  void await_resume() const {}

 private:
  uint64_t frames_;
};

class EndOfFrameAwaiter : WaitAwaiterBase {
 public:
  explicit EndOfFrameAwaiter(PromiseBase* promise) : WaitAwaiterBase(promise) {}
  bool await_ready() const { return false; }
  void await_suspend(coro::coroutine_handle<>) {
    if (Suspending()) promise_->scheduler->WaitEndOfFrame(promise_);
  }
  void await_resume() const {}
};

class SecondsAwaiter : WaitAwaiterBase {
 public:
  SecondsAwaiter(PromiseBase* promise, SecondsWait wait) : WaitAwaiterBase(promise), wait_(wait) {}
  bool await_ready() const { return false; }
  void await_suspend(coro::coroutine_handle<>) {
    if (Suspending()) promise_->scheduler->WaitSeconds(promise_, wait_.seconds, wait_.unscaled);
  }
  void await_resume() const {}

 private:
  SecondsWait wait_;
};

template <class F>
class ConditionAwaiter : WaitAwaiterBase {
 public:
  ConditionAwaiter(PromiseBase* promise, F&& predicate)
      : WaitAwaiterBase(promise), predicate_(std::move(predicate)) {}
  bool await_ready() { return !Cancelled() && static_cast<bool>(predicate_()); }
  void await_suspend(coro::coroutine_handle<>) {
    if (Suspending()) promise_->scheduler->WaitCondition(promise_, &Check, this);
  }
  void await_resume() const {}

 private:
  static bool Check(void* self) {
    return static_cast<bool>(static_cast<ConditionAwaiter*>(self)->predicate_());
  }
  F predicate_;
};

template <class U>
class TaskAwaiter : WaitAwaiterBase {
 public:
  TaskAwaiter(Task<U>&& task, PromiseBase* promise)
      : WaitAwaiterBase(promise), task_(std::move(task)) {}
  bool await_ready() const {
    const PromiseBase* child = task_.promise_;
    return child != nullptr && child->done && !child->faulted && !Cancelled();
  }
  void await_suspend(coro::coroutine_handle<>) {
    promise_->EndRun();
    PromiseBase* child = task_.promise_;
    if (child == nullptr) {
      if (task_.released_ == TaskStatus::Empty) ReportEmptyAwait();
      promise_->StopChain();
      return;
    }
    if (promise_->ChainCancelled() || child->done || child->doomed) {
      promise_->StopChain();
      return;
    }
    child->parent = promise_;  // the child's completion resumes us
  }
  U await_resume() {
    if constexpr (!std::is_void_v<U>) {
      using Promise = typename Task<U>::promise_type;
      return std::move(*static_cast<Promise&>(*task_.promise_).result);
    }
  }

 private:
  Task<U> task_;
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task : public TaskBase {
 public:
  class promise_type;

  Task() = default;
  Task(Task&&) noexcept = default;
  Task& operator=(Task&&) noexcept = default;

  // The value the task returned, or null while it has not completed (or failed, or was
  // cancelled).
  const T* Result() const requires(!std::is_void_v<T>) {
    if (promise_ == nullptr || !promise_->done || promise_->faulted) return nullptr;
    return &*static_cast<const promise_type&>(*promise_).result;
  }

 private:
  explicit Task(promise_type* promise) : TaskBase(promise) {}
};

template <class T>
class Task<T>::promise_type : public detail::PromiseResult<T> {
 public:
  promise_type() = default;
  template <class... Args>
  explicit promise_type(Args&... args) {
    (Adopt(args), ...);
  }

  Task get_return_object() {
    this->self = coro::coroutine_handle<promise_type>::from_promise(*this);
    this->BeginRun();  // eager start: the body runs right after this
    return Task(this);
  }
  coro::suspend_never initial_suspend() noexcept { return {}; }
  detail::FinalAwaiter final_suspend() noexcept { return {this}; }
  void unhandled_exception() { this->Fail(); }

  template <class U>
  detail::TaskAwaiter<U> await_transform(Task<U>&& task) {
    return {std::move(task), this};
  }
  // Awaiting takes the task over: write co_await std::move(task).
  template <class U>
  void await_transform(Task<U>& task) = delete;
  detail::FramesAwaiter await_transform(FramesWait wait) { return {this, wait.frames}; }
  detail::EndOfFrameAwaiter await_transform(EndOfFrameWait) {
    return detail::EndOfFrameAwaiter(this);
  }
  detail::SecondsAwaiter await_transform(SecondsWait wait) { return {this, wait}; }
  template <class F>
  detail::ConditionAwaiter<F> await_transform(ConditionWait<F> wait) {
    return {this, std::move(wait.predicate)};
  }

 private:
  void Adopt(const CancellationToken& cancellation) { this->AdoptToken(cancellation); }
  template <class A>
  void Adopt(const A&) {}
};

}  // namespace platform
