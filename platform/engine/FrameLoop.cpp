#include "platform/engine/FrameLoop.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace platform {
namespace {

thread_local FrameLoop* tCurrentLoop = nullptr;

// A fixed step is due when the accumulator holds one, give or take summing error: 50 frames of
// 0.02 s must give exactly 50 steps.
constexpr double kStepSlack = 1e-9;

// Makes a loop current for the length of one frame and restores the previous one after.
class CurrentScope {
 public:
  CurrentScope(FrameLoop* loop, Scheduler* scheduler)
      : previousLoop_(tCurrentLoop), previousScheduler_(Scheduler::Current()) {
    tCurrentLoop = loop;
    Scheduler::SetCurrent(scheduler);
  }
  ~CurrentScope() {
    tCurrentLoop = previousLoop_;
    Scheduler::SetCurrent(previousScheduler_);
  }
  CurrentScope(const CurrentScope&) = delete;
  CurrentScope& operator=(const CurrentScope&) = delete;

 private:
  FrameLoop* previousLoop_;
  Scheduler* previousScheduler_;
};

}  // namespace

FrameLoop::FrameLoop() : scheduler_(time_) {
  if (tCurrentLoop == nullptr) MakeCurrent();
}

FrameLoop::~FrameLoop() {
  {
    // Task destructors that start tasks or tweens must reach this loop, not another.
    CurrentScope scope(this, &scheduler_);
    Shutdown();
  }
  if (tCurrentLoop == this) {
    tCurrentLoop = nullptr;
    Scheduler::SetCurrent(nullptr);
  }
}

FrameLoop* FrameLoop::Current() {
  return tCurrentLoop;
}

void FrameLoop::MakeCurrent() {
  tCurrentLoop = this;
  Scheduler::SetCurrent(&scheduler_);
}

void FrameLoop::Shutdown() {
  scheduler_.Shutdown();
  tweens_.KillAll();
}

void FrameLoop::RunFixedSteps() {
  fixedAccumulator_ += time_.DeltaTimeExact();
  int steps = 0;
  while (fixedAccumulator_ + kStepSlack >= Time::kFixedDeltaTime) {
    if (steps == maxFixedSteps_) {
      // A stall (a breakpoint, the app in the background): catching up on every step would
      // make this frame slower still. Drop whole steps, keep the fraction.
      Log::Debug("Frame {} needed more than {} fixed steps; the rest are dropped",
                 time_.FrameCount(), maxFixedSteps_);
      fixedAccumulator_ = std::fmod(fixedAccumulator_, Time::kFixedDeltaTime);
      break;
    }
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    ++steps;
    if (hooks_.fixedStep) hooks_.fixedStep(time_.FixedDeltaTime());
  }
}

void FrameLoop::RunFrame(double unscaledDelta) {
  if (inFrame_) {
    Log::Error("RunFrame was called from inside a frame; the nested call is ignored");
    return;
  }
  inFrame_ = true;
  struct FrameFlag {
    bool& flag;
    ~FrameFlag() { flag = false; }
  } frameFlag{inFrame_};
  CurrentScope scope(this, &scheduler_);

  time_.BeginFrame(unscaledDelta);
  if (hooks_.input) hooks_.input();
  RunFixedSteps();
  if (hooks_.events) hooks_.events();
  if (hooks_.update) hooks_.update(time_.DeltaTime(), time_.UnscaledDeltaTime());
  scheduler_.ResumeReady();
  tweens_.Update(time_.DeltaTime(), time_.UnscaledDeltaTime());
  if (hooks_.render) hooks_.render();
  scheduler_.ResumeEndOfFrame();
}

}  // namespace platform
