#pragma once
// Cancellation of flows. Every kind of flow (a fade, a countdown, a reward count-up) keeps its
// own CancellationSource and hands its token to the tasks it starts; cancelling the source
// ends those tasks quietly: their frames, and the frames of the tasks they await, are
// destroyed (destructors run), no code after their current wait runs, nothing is logged.
// Restart() is the usual way to start a flow again: it cancels the previous run and returns
// the token for the new one.
#include <memory>

namespace platform {

namespace detail {
class PromiseBase;

struct CancelState {
  bool cancelled = false;
  PromiseBase* tasks = nullptr;  // tasks started with this token (intrusive list)
};
}  // namespace detail

// A view of a source's state. A default token never cancels.
class CancellationToken {
 public:
  CancellationToken() = default;

  bool IsCancellationRequested() const { return state_ && state_->cancelled; }
  bool CanBeCancelled() const { return state_ != nullptr; }

 private:
  friend class CancellationSource;
  friend class detail::PromiseBase;
  explicit CancellationToken(std::shared_ptr<detail::CancelState> state)
      : state_(std::move(state)) {}

  std::shared_ptr<detail::CancelState> state_;
};

class CancellationSource {
 public:
  CancellationSource();
  // Cancels: a flow's tasks do not outlive the object that owns the flow.
  ~CancellationSource();
  CancellationSource(CancellationSource&& other) noexcept;
  // Cancels the run this source had before taking over `other`'s.
  CancellationSource& operator=(CancellationSource&& other) noexcept;
  CancellationSource(const CancellationSource&) = delete;
  CancellationSource& operator=(const CancellationSource&) = delete;

  CancellationToken Token() const { return CancellationToken(state_); }
  bool IsCancellationRequested() const { return state_ && state_->cancelled; }

  // Ends every task started with this source's current token. Suspended tasks are destroyed
  // at once, unless a task is running right now (the caller may be one of them): then they
  // are destroyed as soon as the running task suspends, and never resume in between.
  void Cancel();

  // Cancels the current run and returns the token of a fresh one.
  CancellationToken Restart();

 private:
  static void CancelRun(std::shared_ptr<detail::CancelState> state);

  std::shared_ptr<detail::CancelState> state_;
};

}  // namespace platform
