#pragma once
// The task scheduler of one frame loop. It owns every suspended task frame that belongs to
// the loop and resumes them when their waits are over: frame waits, scaled and unscaled
// delays and conditions once per frame (in the order they became ready), end-of-frame waits
// after rendering. Destroying the scheduler (or Shutdown) destroys every frame it still has,
// running their destructors, so nothing leaks at exit.
//
// Tasks belong to the scheduler that was current when they started; see Current().
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Time;
class TaskBase;

namespace detail {
class PromiseBase;
}

class Scheduler {
 public:
  explicit Scheduler(const Time& time);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The scheduler new tasks join on this thread (the frame loop makes itself current while
  // it runs a frame, and when it is created if no other is). May be null.
  static Scheduler* Current();
  static void SetCurrent(Scheduler* scheduler);

  // Fire and forget: the scheduler keeps the task until it finishes (same as task.Forget()).
  void Spawn(TaskBase&& task);

  // Frame phase "tasks": resumes every task whose wait is over, in the order they became
  // ready (a delay at the moment within the frame its time ran out, frame waits and
  // conditions at the frame's start), ties in the order the waits began.
  void ResumeReady();
  // Frame phase "end of frame": resumes the tasks waiting for the end of this frame.
  void ResumeEndOfFrame();

  // Destroys every task frame of this scheduler now (quietly, destructors run).
  void Shutdown();

  // Task frames alive in this scheduler: suspended, running, or finished but still held.
  size_t LiveTaskCount() const { return live_; }
  const Time& GetTime() const { return time_; }

  // Used by tasks and their waits.
  void Register(detail::PromiseBase* promise);
  void Unregister(detail::PromiseBase* promise);
  void WaitFrames(detail::PromiseBase* promise, uint64_t frames);
  void WaitEndOfFrame(detail::PromiseBase* promise);
  void WaitSeconds(detail::PromiseBase* promise, double seconds, bool unscaled);
  void WaitCondition(detail::PromiseBase* promise, bool (*check)(void*), void* context);
  // Queues a root task (one nobody awaits) for destruction; it never resumes again.
  void Doom(detail::PromiseBase* root);
  void ForgetDoomed(detail::PromiseBase* promise);
  // Destroys the queued frames unless a task is running (then the next safe point does).
  void DestroyDoomedIfIdle();

  // Holds tasks that started while no scheduler was current; they never resume.
  static Scheduler& Orphanage();

 private:
  struct Slot {
    detail::PromiseBase* promise = nullptr;
    uint32_t generation = 0;
  };
  struct Waiter {
    uint64_t seq;
    uint32_t slot;
    uint32_t generation;
  };
  struct FrameWait {
    Waiter who;
    uint64_t frame;  // resumes in this frame's task phase
  };
  struct Timer {
    Waiter who;
    double due;
    uint64_t startFrame;  // never resumes in the frame the wait began
  };
  struct Condition {
    Waiter who;
    bool (*check)(void*);
    void* context;
  };
  struct Ready {
    double moment;  // 0..1 within this frame's interval
    Waiter who;
  };

  detail::PromiseBase* Lookup(const Waiter& who) const;
  Waiter MakeWaiter(const detail::PromiseBase* promise);
  void CollectFrameWaits();
  void CollectTimers(std::vector<Timer>& heap, double now, double delta);
  void CollectConditions();
  void ResumeWaiter(const Waiter& who);

  const Time& time_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  size_t live_ = 0;
  uint64_t nextSeq_ = 0;

  std::vector<FrameWait> frameWaits_;
  std::vector<Timer> scaledTimers_;  // min-heaps by (due, seq)
  std::vector<Timer> unscaledTimers_;
  std::vector<Timer> timerScratch_;
  std::vector<Condition> conditions_;
  std::vector<Condition> checking_;
  std::vector<Condition> keep_;
  std::vector<Waiter> endOfFrame_;
  std::vector<Waiter> endScratch_;
  std::vector<Ready> ready_;

  std::vector<detail::PromiseBase*> doomed_;
  bool destroying_ = false;
  bool resuming_ = false;
};

}  // namespace platform
