// Tasks and their waits: when each kind of wait resumes, in which order, and what a task
// reports when it ends.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Task.h"

namespace platform {
namespace {

// Gives each test a fresh loop, which makes itself current, so tasks started in a test body join
// it. Tasks held as locals of the test body are destroyed before this member is.
class TaskWaitTest : public testing::Test {
 protected:
  // Runs frames until `done` or `limit` frames; returns the frame number it stopped at.
  uint64_t RunUntil(const bool& done, double delta, int limit = 1000) {
    // `done` is a reference, so a task that sets the flag during a frame stops the run before the
    // next one. The limit ends the run if the flag is never set.
    for (int i = 0; i < limit && !done; ++i) loop.RunFrame(delta);
    // The count covers the loop's whole life, including frames run before this call.
    return loop.GetTime().FrameCount();
  }

  FrameLoop loop;
};

TEST_F(TaskWaitTest, ATaskRunsAtOnceUpToItsFirstWait) {
  std::vector<std::string> steps;
  auto flow = [&]() -> Task<> {
    steps.push_back("start");
    co_await NextFrame();
    steps.push_back("after wait");
  };
  Task<> task = flow();
  EXPECT_EQ(steps, std::vector<std::string>{"start"});
  EXPECT_TRUE(task.IsPending());
  loop.RunFrame(0.02);
  EXPECT_EQ(steps, (std::vector<std::string>{"start", "after wait"}));
  EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskWaitTest, FrameWaitsCountFrames) {
  std::vector<uint64_t> resumedAt;
  auto flow = [&]() -> Task<> {
    co_await NextFrame();
    resumedAt.push_back(loop.GetTime().FrameCount());
    co_await Frames(3);
    resumedAt.push_back(loop.GetTime().FrameCount());
    co_await Frames(0);  // does not wait
    resumedAt.push_back(loop.GetTime().FrameCount());
    co_await Frames(-2);  // nor does a negative count
    resumedAt.push_back(loop.GetTime().FrameCount());
  };
  Task<> task = flow();
  for (int i = 0; i < 10; ++i) loop.RunFrame(0.02);
  // NextFrame ends in frame 1 and Frames(3) in frame 1 + 3 = 4. The zero and negative waits pass
  // straight through, still in frame 4.
  EXPECT_EQ(resumedAt, (std::vector<uint64_t>{1, 4, 4, 4}));
}

// The update hook runs before the task phase, so the task phase of frame 2 is still to come when
// the wait begins. That phase must not end it: the wait is for frame 3.
TEST_F(TaskWaitTest, AFrameWaitStartedDuringUpdateEndsNextFrame) {
  std::vector<uint64_t> resumedAt;
  auto flow = [&]() -> Task<> {
    co_await NextFrame();
    resumedAt.push_back(loop.GetTime().FrameCount());
  };
  Task<> task;
  loop.Hooks().update = [&](float, float) {
    // The frame count has already advanced when the hook runs, so this is the update of the second
    // frame.
    if (loop.GetTime().FrameCount() == 2) task = flow();
  };
  for (int i = 0; i < 5; ++i) loop.RunFrame(0.02);
  EXPECT_EQ(resumedAt, std::vector<uint64_t>{3});
}

// A task resumed in the task phase still has the rendering of that frame ahead of it, so its first
// EndOfFrame ends in frame 1, after "render 1".
TEST_F(TaskWaitTest, EndOfFrameResumesAfterRenderingOfTheSameFrame) {
  std::vector<std::string> seen;
  loop.Hooks().render = [&] {
    seen.push_back("render " + std::to_string(loop.GetTime().FrameCount()));
  };
  auto flow = [&]() -> Task<> {
    co_await NextFrame();
    seen.push_back("task");
    co_await EndOfFrame();
    seen.push_back("end " + std::to_string(loop.GetTime().FrameCount()));
    co_await EndOfFrame();  // waiting again from the end of a frame means the next frame's end
    seen.push_back("end " + std::to_string(loop.GetTime().FrameCount()));
  };
  Task<> task = flow();
  loop.RunFrame(0.02);
  loop.RunFrame(0.02);
  EXPECT_EQ(seen, (std::vector<std::string>{"task", "render 1", "end 1", "render 2", "end 2"}));
}

// expectedFrame is the first frame whose summed time reaches `seconds`, and at least 1. For
// example, 0.0401 s at 0.02 s a frame is not reached after two frames (0.04), so it ends in frame
// 3.
struct DelayCase {
  const char* name;
  double frameDelta;
  double seconds;
  uint64_t expectedFrame;
};

class DelayTest : public testing::TestWithParam<DelayCase> {};

TEST_P(DelayTest, ADelayEndsInTheFirstFrameThatReachesIt) {
  const DelayCase& c = GetParam();
  FrameLoop loop;
  uint64_t resumedAt = 0;
  auto flow = [&]() -> Task<> {
    co_await Delay(c.seconds);
    resumedAt = loop.GetTime().FrameCount();
  };
  Task<> task = flow();
  // No delay can end before frame 1, so 0 serves as "not resumed yet". A delay that never ends
  // leaves it at 0 after 100 frames and fails the check.
  for (int i = 0; i < 100 && resumedAt == 0; ++i) loop.RunFrame(c.frameDelta);
  EXPECT_EQ(resumedAt, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Delays, DelayTest,
    testing::Values(DelayCase{"TenthAt60Fps", 1.0 / 60, 0.1, 6},
                    DelayCase{"TenthAtFloat60Fps", static_cast<double>(1.0f / 60), 0.1, 6},
                    DelayCase{"FortyMsAt50Fps", static_cast<double>(0.02f), 0.04, 2},
                    DelayCase{"HalfSecondAt30Fps", 1.0 / 30, 0.5, 15},
                    DelayCase{"ShorterThanAFrame", 0.1, 0.05, 1},
                    DelayCase{"ZeroWaitsOneFrame", 1.0 / 60, 0.0, 1},
                    DelayCase{"NegativeWaitsOneFrame", 1.0 / 60, -1.0, 1},
                    DelayCase{"JustOverTwoFrames", 0.02, 0.0401, 3}),
    [](const testing::TestParamInfo<DelayCase>& p) { return p.param.name; });

// The task starts in the update hook of frame 1, before that frame's task phase. A zero delay has
// already run out by then, but it must still hold until frame 2.
TEST_F(TaskWaitTest, AZeroDelayStartedBeforeTheTaskPhaseStillWaitsAFrame) {
  uint64_t resumedAt = 0;
  auto flow = [&]() -> Task<> {
    co_await Delay(0.0);
    resumedAt = loop.GetTime().FrameCount();
  };
  Task<> task;
  loop.Hooks().update = [&](float, float) {
    if (loop.GetTime().FrameCount() == 1) task = flow();
  };
  loop.RunFrame(0.02);
  EXPECT_EQ(resumedAt, 0u);
  loop.RunFrame(0.02);
  EXPECT_EQ(resumedAt, 2u);
}

TEST_F(TaskWaitTest, ScaledDelaysStandStillWhileTimeIsPausedAndUnscaledOnesDoNot) {
  bool scaledDone = false;
  bool unscaledDone = false;
  auto scaled = [&]() -> Task<> {
    co_await Delay(1.0);
    scaledDone = true;
  };
  auto unscaled = [&]() -> Task<> {
    co_await DelayUnscaled(1.0);
    unscaledDone = true;
  };
  Task<> a = scaled();
  Task<> b = unscaled();
  loop.GetTime().SetTimeScale(0.0f);  // a full-screen ad
  // 120 frames are two real seconds, enough for the unscaled delay of one second, while the scaled
  // one has made no progress.
  for (int i = 0; i < 120; ++i) loop.RunFrame(1.0 / 60);
  EXPECT_FALSE(scaledDone);
  EXPECT_TRUE(unscaledDone);
  loop.GetTime().SetTimeScale(1.0f);
  // The scaled delay still needs its full second, 60 more frames, and the count includes the 120
  // paused ones: 180.
  EXPECT_EQ(RunUntil(scaledDone, 1.0 / 60), 180u);
}

TEST_F(TaskWaitTest, WaitUntilChecksAtOnceAndThenOncePerFrame) {
  int checks = 0;
  bool open = false;
  bool passed = false;
  auto flow = [&]() -> Task<> {
    co_await WaitUntil([] { return true; });  // already true: no wait at all
    co_await WaitUntil([&] {
      ++checks;
      return open;
    });
    passed = true;
  };
  Task<> task = flow();
  // The second condition has been checked before any frame ran, which shows that the first wait
  // did not suspend the task.
  EXPECT_EQ(checks, 1);
  loop.RunFrame(0.02);
  loop.RunFrame(0.02);
  EXPECT_EQ(checks, 3);
  EXPECT_FALSE(passed);
  open = true;
  loop.RunFrame(0.02);
  EXPECT_TRUE(passed);
  // One check at the start and one in each of three frames make 4. Once the wait has ended, the
  // condition is not called again.
  EXPECT_EQ(checks, 4);
  loop.RunFrame(0.02);
  EXPECT_EQ(checks, 4);
}

TEST_F(TaskWaitTest, WaitsThatEndInTheSameFrameResumeInTheOrderTheyBecameReady) {
  std::vector<std::string> order;
  // The name is taken by value so that the coroutine keeps its own copy; a reference to the
  // caller's temporary string would dangle after the first wait.
  auto delay = [&](std::string name, double seconds) -> Task<> {
    co_await Delay(seconds);
    order.push_back(name);
  };
  auto frame = [&](std::string name) -> Task<> {
    co_await NextFrame();
    order.push_back(name);
  };
  auto condition = [&](std::string name) -> Task<> {
    co_await WaitUntil([&] { return loop.GetTime().FrameCount() >= 1; });
    order.push_back(name);
  };
  // One frame of 0.1 s: the short delay ran out at 0.02 s, the long one at 0.05 s, and the
  // frame waits and conditions when the frame began.
  Task<> a = frame("frame 1");
  Task<> b = delay("long", 0.05);
  Task<> c = condition("condition");
  Task<> d = delay("short", 0.02);
  Task<> e = frame("frame 2");
  loop.RunFrame(0.1);
  // The tasks were started as frame 1, long, condition, short, frame 2. The delays come first,
  // sorted by when they ran out, and the others keep their starting order.
  EXPECT_EQ(order, (std::vector<std::string>{"short", "long", "frame 1", "condition", "frame 2"}));
}

TEST_F(TaskWaitTest, AwaitingATaskYieldsItsResultInTheFrameItFinishes) {
  std::vector<std::string> seen;
  auto child = [&](int value) -> Task<int> {
    co_await Frames(2);
    seen.push_back("child done");
    co_return value * 2;
  };
  auto parent = [&]() -> Task<std::string> {
    // The child resumes in frame 2 and returns 21 * 2, and the parent goes on within that same
    // frame.
    const int a = co_await child(21);
    seen.push_back("got " + std::to_string(a) + " in frame " +
                   std::to_string(loop.GetTime().FrameCount()));
    // This child starts in frame 2 and finishes in frame 4, while the parent sleeps until frame 7.
    // Its result has to stay in the Task until it is awaited.
    Task<int> ready = child(1);
    co_await Frames(5);  // `ready` finishes meanwhile: awaiting it does not wait
    const uint64_t before = loop.GetTime().FrameCount();
    const int b = co_await std::move(ready);
    seen.push_back("got " + std::to_string(b) +
                   " without waiting: " + std::to_string(loop.GetTime().FrameCount() == before));
    co_return std::string("all done");
  };
  Task<std::string> task = parent();
  EXPECT_EQ(task.Result(), nullptr);
  for (int i = 0; i < 10; ++i) loop.RunFrame(0.02);
  EXPECT_EQ(seen, (std::vector<std::string>{"child done", "got 42 in frame 2", "child done",
                                            "got 2 without waiting: 1"}));
  ASSERT_TRUE(task.IsCompleted());
  const std::string* result = task.Result();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(*result, "all done");
}

TEST_F(TaskWaitTest, ATaskThatNeverWaitsIsCompleteAtOnce) {
  auto immediate = []() -> Task<int> { co_return 7; };
  Task<int> task = immediate();
  ASSERT_TRUE(task.IsCompleted());
  Task<int> moved = std::move(task);
  // Moving a Task takes its result along and leaves the source empty, with no result to read.
  EXPECT_EQ(task.Status(), TaskStatus::Empty);
  EXPECT_EQ(task.Result(), nullptr);
  const int* result = moved.Result();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(*result, 7);
}

TEST_F(TaskWaitTest, ForgottenTasksRunToTheEndAndFreeThemselves) {
  int finished = 0;
  auto flow = [&](int frames) -> Task<> {
    co_await Frames(frames);
    ++finished;
  };
  // Without Forget, the temporary Task would be destroyed at the end of this statement and its
  // pending coroutine with it. Spawn on the next line also lets a task run without a handle.
  flow(1).Forget();
  loop.GetScheduler().Spawn(flow(3));
  EXPECT_EQ(loop.GetScheduler().LiveTaskCount(), 2u);
  for (int i = 0; i < 3; ++i) loop.RunFrame(0.02);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(loop.GetScheduler().LiveTaskCount(), 0u);
}

// The same throwing task runs once on its own and once awaited by a parent. The one that throws
// ends as faulted, the parent as cancelled, and an unrelated ticker keeps running.
TEST_F(TaskWaitTest, AnExceptionEndsTheTaskWithAnErrorAndTheLoopGoesOn) {
  bool afterThrow = false;
  bool parentAfterAwait = false;
  int ticks = 0;
  auto thrower = [&]() -> Task<int> {
    co_await NextFrame();
    throw std::runtime_error("the bite table is gone");
    afterThrow = true;
    co_return 1;
  };
  auto parent = [&]() -> Task<> {
    co_await thrower();
    parentAfterAwait = true;
  };
  auto ticker = [&]() -> Task<> {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  };
  Log::StartCapture();
  Task<int> alone = thrower();
  Task<> awaiting = parent();
  Task<> other = ticker();
  loop.RunFrame(0.02);
  // The exceptions are thrown in the first frame; the second shows that the loop still resumes
  // other tasks.
  loop.RunFrame(0.02);
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "the bite table is gone"));
  Log::StopCapture();
  EXPECT_TRUE(alone.IsFaulted());
  EXPECT_EQ(alone.Result(), nullptr);
  EXPECT_FALSE(afterThrow);
  EXPECT_FALSE(parentAfterAwait);  // no result to go on with: the awaiter ends quietly
  EXPECT_TRUE(awaiting.IsCancelled());
  EXPECT_EQ(ticks, 2);
}

TEST_F(TaskWaitTest, AThrowingWaitConditionEndsItsTask) {
  struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
  };
  int destroyed = 0;
  bool after = false;
  auto flow = [&]() -> Task<> {
    // Counts the destruction of the coroutine's locals, which shows that the coroutine was really
    // torn down.
    Guard guard{&destroyed};
    bool first = true;
    co_await WaitUntil([&]() -> bool {
      // The first call, made as soon as the wait begins, returns false so that the task suspends.
      // The throw then comes from the check made during a frame.
      if (first) {
        first = false;
        return false;
      }
      throw std::runtime_error("no such entity");
    });
    after = true;
  };
  Log::StartCapture();
  Task<> task = flow();
  loop.RunFrame(0.02);
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "no such entity"));
  Log::StopCapture();
  EXPECT_FALSE(after);
  // The `task` handle is still in scope here, so ending the task is what freed its locals, not the
  // handle.
  EXPECT_EQ(destroyed, 1);
  // A throw from the condition cancels the task, whereas a throw from the task's own body leaves
  // it faulted.
  EXPECT_TRUE(task.IsCancelled());
}

TEST_F(TaskWaitTest, AwaitingAnEmptyTaskIsAnErrorThatStopsTheAwaiter) {
  bool after = false;
  auto flow = [&]() -> Task<> {
    Task<> nothing;
    co_await std::move(nothing);
    after = true;
  };
  Log::StartCapture();
  Task<> task = flow();
  loop.RunFrame(0.02);
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "awaited an empty Task"));
  Log::StopCapture();
  EXPECT_FALSE(after);
  EXPECT_TRUE(task.IsCancelled());
}

// Uses no fixture, since the fixture's loop would be current and would take the task.
TEST(TaskWithoutLoopTest, ATaskStartedWithNoLoopIsReportedWhenItWaitsAndNeverResumes) {
  ASSERT_EQ(Scheduler::Current(), nullptr);
  struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
  };
  int destroyed = 0;
  bool after = false;
  auto flow = [&]() -> Task<> {
    Guard guard{&destroyed};
    co_await NextFrame();
    after = true;
  };
  Log::StartCapture();
  {
    Task<> task = flow();
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "no frame loop current"));
    FrameLoop loop;  // a loop that comes later does not adopt it
    loop.RunFrame(0.02);
    EXPECT_TRUE(task.IsPending());
  }
  Log::StopCapture();
  EXPECT_FALSE(after);
  // The task stayed suspended until its handle left the inner scope, and destroying the handle
  // destroyed the coroutine with its locals.
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace platform
