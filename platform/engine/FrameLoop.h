#pragma once
// The frame loop: one frame per RunFrame call, never a blocking loop, so a host can drive it
// from its own loop (a desktop window, the headless driver, a browser's animation frame).
// It owns the frame's Time, the task Scheduler and the TweenManager, and runs each frame in
// this order:
//   1. input hook (the backend pumps input)
//   2. fixed-step hook, as many times as the accumulated scaled time asks, at 50 per second
//      (at most MaxFixedStepsPerFrame() per frame: a long stall drops the steps beyond)
//   3. event hook (the event pool dispatches)
//   4. update hook (elapsed game seconds, elapsed real seconds)
//   5. tasks whose waits are over resume, in the order they became ready; tweens advance
//   6. render hook
//   7. tasks waiting for the end of the frame resume
//
// Several loops may live in one process (tests do this): each has its own clocks, tasks and
// tweens. Tasks join the loop that is current on this thread when they start: a loop is
// current while it runs a frame, and otherwise when made so by MakeCurrent() (a new loop
// makes itself current when no other is).
#include <functional>

#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/TweenManager.h"

namespace platform {

struct FrameHooks {
  std::function<void()> input;
  std::function<void(float fixedDelta)> fixedStep;
  std::function<void()> events;
  std::function<void(float elapsed, float realElapsed)> update;
  std::function<void()> render;
};

class FrameLoop {
 public:
  static constexpr int kDefaultMaxFixedSteps = 10;

  FrameLoop();
  // Destroys every task and tween of the loop first (see Shutdown).
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // The loop that new tasks join on this thread; may be null.
  static FrameLoop* Current();
  void MakeCurrent();

  // Runs one frame that lasted `unscaledDelta` real seconds.
  void RunFrame(double unscaledDelta);

  // Ends every task of this loop quietly (destructors run) and kills every tween. The loop
  // can go on running frames afterwards.
  void Shutdown();

  FrameHooks& Hooks() { return hooks_; }
  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Scheduler& GetScheduler() { return scheduler_; }
  TweenManager& GetTweens() { return tweens_; }

  int MaxFixedStepsPerFrame() const { return maxFixedSteps_; }
  void SetMaxFixedStepsPerFrame(int steps) { maxFixedSteps_ = steps > 0 ? steps : 1; }

 private:
  void RunFixedSteps();

  // Declaration order is destruction order reversed: tasks go before the tweens they may
  // still touch in their destructors, and both before the clock.
  Time time_;
  TweenManager tweens_;
  Scheduler scheduler_;
  FrameHooks hooks_;
  double fixedAccumulator_ = 0.0;
  int maxFixedSteps_ = kDefaultMaxFixedSteps;
  bool inFrame_ = false;
};

}  // namespace platform
