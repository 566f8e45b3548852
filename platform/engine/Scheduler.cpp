#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/engine/Log.h"
#include "platform/engine/Task.h"
#include "platform/engine/TaskPromiseBase.h"
#include "platform/engine/Time.h"

namespace platform {
namespace {

// Frame deltas are floats summed into doubles: six frames of 1/60 s come to a hair under or
// over 0.1 s depending on rounding. A delay that is this close to its end counts as over.
constexpr double kTimeSlack = 1e-5;

thread_local Scheduler* tCurrent = nullptr;

// Heap order for timers: the earliest due time on top, ties by the order the waits began.
template <class T>
bool Later(const T& a, const T& b) {
  return a.due > b.due || (a.due == b.due && a.who.seq > b.who.seq);
}

}  // namespace

using detail::PromiseBase;
using detail::tRunningTasks;

Scheduler::Scheduler(const Time& time) : time_(time) {}

Scheduler::~Scheduler() {
  Shutdown();
  if (tCurrent == this) tCurrent = nullptr;
}

Scheduler* Scheduler::Current() {
  return tCurrent;
}
void Scheduler::SetCurrent(Scheduler* scheduler) {
  tCurrent = scheduler;
}

Scheduler& Scheduler::Orphanage() {
  static Time time;
  static Scheduler orphanage(time);
  return orphanage;
}

void Scheduler::Spawn(TaskBase&& task) {
  task.Forget();
}

void Scheduler::Register(PromiseBase* promise) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[slot].promise = promise;
  promise->slot = slot;
  promise->generation = slots_[slot].generation;
  ++live_;
}

void Scheduler::Unregister(PromiseBase* promise) {
  Slot& slot = slots_[promise->slot];
  slot.promise = nullptr;
  ++slot.generation;  // waits still queued for this frame no longer match
  freeSlots_.push_back(promise->slot);
  --live_;
}

PromiseBase* Scheduler::Lookup(const Waiter& who) const {
  if (who.slot >= slots_.size()) return nullptr;
  const Slot& slot = slots_[who.slot];
  return slot.generation == who.generation ? slot.promise : nullptr;
}

Scheduler::Waiter Scheduler::MakeWaiter(const PromiseBase* promise) {
  return {nextSeq_++, promise->slot, promise->generation};
}

void Scheduler::WaitFrames(PromiseBase* promise, uint64_t frames) {
  frameWaits_.push_back({MakeWaiter(promise), time_.FrameCount() + frames});
}

void Scheduler::WaitEndOfFrame(PromiseBase* promise) {
  endOfFrame_.push_back(MakeWaiter(promise));
}

void Scheduler::WaitSeconds(PromiseBase* promise, double seconds, bool unscaled) {
  if (std::isnan(seconds)) {
    Log::Warning("A task asked to wait NaN seconds; it waits until the next frame");
    seconds = 0.0;
  }
  seconds = std::max(seconds, 0.0);
  std::vector<Timer>& heap = unscaled ? unscaledTimers_ : scaledTimers_;
  const double now = unscaled ? time_.UnscaledTimeSinceStart() : time_.TimeSinceStart();
  heap.push_back({MakeWaiter(promise), now + seconds, time_.FrameCount()});
  std::push_heap(heap.begin(), heap.end(), Later<Timer>);
}

void Scheduler::WaitCondition(PromiseBase* promise, bool (*check)(void*), void* context) {
  conditions_.push_back({MakeWaiter(promise), check, context});
}

void Scheduler::CollectFrameWaits() {
  const uint64_t frame = time_.FrameCount();
  size_t kept = 0;
  for (size_t i = 0; i < frameWaits_.size(); ++i) {
    const FrameWait& wait = frameWaits_[i];
    if (wait.frame <= frame) {
      ready_.push_back({1.0, wait.who});
    } else {
      frameWaits_[kept++] = wait;
    }
  }
  frameWaits_.resize(kept);
}

void Scheduler::CollectTimers(std::vector<Timer>& heap, double now, double delta) {
  const uint64_t frame = time_.FrameCount();
  const double previous = now - delta;
  while (!heap.empty() && heap.front().due <= now + kTimeSlack) {
    std::pop_heap(heap.begin(), heap.end(), Later<Timer>);
    const Timer timer = heap.back();
    heap.pop_back();
    if (timer.startFrame >= frame) {  // began this frame: at least one frame must pass
      timerScratch_.push_back(timer);
      continue;
    }
    // Where in this frame's interval the delay ran out; earlier moments resume first.
    const double moment = delta > 0.0 ? std::clamp((timer.due - previous) / delta, 0.0, 1.0) : 0.0;
    ready_.push_back({moment, timer.who});
  }
  for (const Timer& timer : timerScratch_) {
    heap.push_back(timer);
    std::push_heap(heap.begin(), heap.end(), Later<Timer>);
  }
  timerScratch_.clear();
}

void Scheduler::CollectConditions() {
  // Predicates are game code: they may start tasks that wait on conditions of their own,
  // which land in conditions_ while this loop walks the older ones.
  checking_.swap(conditions_);
  for (const Condition& condition : checking_) {
    PromiseBase* promise = Lookup(condition.who);
    if (promise == nullptr) continue;
    if (promise->ChainCancelled()) {
      promise->StopChain();
      continue;
    }
    bool met = false;
    ++tRunningTasks;  // the predicate runs inside the task's frame: nothing may destroy it
    try {
      met = condition.check(condition.context);
    } catch (const std::exception& e) {
      --tRunningTasks;
      Log::Error("A task's wait condition threw an exception: {}; the task is ended", e.what());
      promise->StopChain();
      continue;
    } catch (...) {
      --tRunningTasks;
      Log::Error("A task's wait condition threw an exception; the task is ended");
      promise->StopChain();
      continue;
    }
    --tRunningTasks;
    if (met) {
      ready_.push_back({1.0, condition.who});
    } else {
      keep_.push_back(condition);
    }
  }
  keep_.insert(keep_.end(), conditions_.begin(), conditions_.end());
  conditions_.swap(keep_);
  keep_.clear();
  checking_.clear();
}

void Scheduler::ResumeWaiter(const Waiter& who) {
  PromiseBase* promise = Lookup(who);
  if (promise == nullptr) return;  // destroyed while it waited
  if (promise->ChainCancelled()) {
    promise->StopChain();
    return;
  }
  promise->BeginRun();
  promise->self.resume();
  DestroyDoomedIfIdle();
}

void Scheduler::ResumeReady() {
  if (resuming_ || tRunningTasks > 0) {
    Log::Error("Tasks can only be resumed by the frame loop, not from inside a task");
    return;
  }
  resuming_ = true;
  ready_.clear();
  CollectFrameWaits();
  CollectTimers(scaledTimers_, time_.TimeSinceStart(), time_.DeltaTimeExact());
  CollectTimers(unscaledTimers_, time_.UnscaledTimeSinceStart(), time_.UnscaledDeltaTimeExact());
  CollectConditions();
  const auto earlier = [](const Ready& a, const Ready& b) {
    return a.moment < b.moment || (a.moment == b.moment && a.who.seq < b.who.seq);
  };
  if (!std::is_sorted(ready_.begin(), ready_.end(), earlier))
    std::sort(ready_.begin(), ready_.end(), earlier);
  // Resumed tasks register new waits in the wait lists, never in ready_: a task resumes at
  // most once per phase.
  for (size_t i = 0; i < ready_.size(); ++i) ResumeWaiter(ready_[i].who);
  ready_.clear();
  resuming_ = false;
  DestroyDoomedIfIdle();
}

void Scheduler::ResumeEndOfFrame() {
  if (resuming_ || tRunningTasks > 0) {
    Log::Error("Tasks can only be resumed by the frame loop, not from inside a task");
    return;
  }
  resuming_ = true;
  endScratch_.swap(endOfFrame_);  // waits made now belong to the next frame's end
  for (size_t i = 0; i < endScratch_.size(); ++i) ResumeWaiter(endScratch_[i]);
  endScratch_.clear();
  resuming_ = false;
  DestroyDoomedIfIdle();
}

void Scheduler::Doom(PromiseBase* root) {
  if (root->doomed) return;
  root->doomed = true;
  root->queued = true;
  doomed_.push_back(root);
}

void Scheduler::ForgetDoomed(PromiseBase* promise) {
  const auto it = std::find(doomed_.begin(), doomed_.end(), promise);
  if (it != doomed_.end()) doomed_.erase(it);
  promise->queued = false;
}

void Scheduler::DestroyDoomedIfIdle() {
  if (doomed_.empty() || destroying_ || tRunningTasks > 0) return;
  destroying_ = true;
  // Destroying a frame destroys the Task objects in it, and with them the tasks they hold.
  // Frames queued meanwhile (a destructor cancelling some other flow) are taken too.
  while (!doomed_.empty()) {
    PromiseBase* promise = doomed_.back();
    doomed_.pop_back();
    promise->queued = false;
    if (TaskBase* owner = promise->owner) {
      promise->owner = nullptr;
      owner->Release();
    }
    promise->self.destroy();
  }
  destroying_ = false;
}

void Scheduler::Shutdown() {
  if (tRunningTasks > 0) {
    Log::Error("The task scheduler cannot shut down from inside a task; {} tasks are left", live_);
    return;
  }
  for (int round = 0; live_ > 0; ++round) {
    if (round == 100) {
      Log::Error("{} tasks could not be destroyed at shutdown", live_);
      break;
    }
    // Roots first: each takes down the tasks it awaits and the tasks its frame holds.
    for (size_t i = 0; i < slots_.size(); ++i) {
      PromiseBase* promise = slots_[i].promise;
      if (promise == nullptr) continue;
      if (promise->parent != nullptr && promise->parent->scheduler != this) {
        // Awaited from another loop's task: that chain ends, this frame goes now.
        promise->parent->StopChain();
        promise->parent = nullptr;
      }
      if (promise->parent == nullptr) Doom(promise);
    }
    DestroyDoomedIfIdle();
  }
  frameWaits_.clear();
  scaledTimers_.clear();
  unscaledTimers_.clear();
  conditions_.clear();
  endOfFrame_.clear();
}

}  // namespace platform
