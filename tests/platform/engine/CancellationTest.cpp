// Cancellation, dropped tasks and shutdown: what ends, what still runs, and that every frame is
// destroyed with its destructors (run this suite under the sanitizers too).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/CancellationSource.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Task.h"

namespace platform {
namespace {

// Records the destruction of a coroutine's locals.
struct Guard {
  // The vector must outlive every coroutine holding a Guard, because the destructor writes to it
  // when the frame is destroyed, which can be as late as the loop's own destruction.
  std::vector<std::string>* log;
  std::string name;
  ~Guard() { log->push_back("~" + name); }
};

// Runs small coroutines on a FrameLoop and compares the order of their log lines. A task runs as
// soon as it is called, up to its first wait, and frames then move it on. The helpers leave their
// token parameter unnamed because the bodies do not use it: taking a token as a parameter is
// enough to tie a task to its source.
class CancellationTest : public testing::Test {
 protected:
  void SetUp() override { Log::StartCapture(); }
  void TearDown() override {
    // Cancelling is quiet: nothing at Warning or above, ever.
    for (const LogLine& line : Log::StopCapture())
      EXPECT_LT(line.level, LogLevel::Warning) << line.text;
  }

  // Waits `seconds`, logging before and after; `name` names its guard.
  Task<> Waiter(CancellationToken, std::string name, double seconds) {
    Guard guard{&log, name};
    log.push_back(name + " waits");
    co_await Delay(seconds);
    log.push_back(name + " resumed");
  }

  // Takes no token, so in these tests a cancel reaches it through the task that awaits it.
  Task<int> Child(std::string name) {
    Guard guard{&log, name};
    co_await Delay(1.0);
    log.push_back(name + " resumed");
    co_return 1;
  }

  Task<> Parent(CancellationToken, std::string name) {
    Guard guard{&log, name};
    const int value = co_await Child(name + "'s child");
    log.push_back(name + " got " + std::to_string(value));
  }

  // Each frame is 0.1 seconds, so a delay of 0.5 takes five frames.
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) loop.RunFrame(0.1);
  }

  // Must stay declared before loop: members are destroyed in reverse order, so tasks that die with
  // the loop can still write here.
  std::vector<std::string> log;
  FrameLoop loop;
};

TEST_F(CancellationTest, CancellingEndsAWaitingTaskAndRunsItsDestructors) {
  CancellationSource source;
  Task<> task = Waiter(source.Token(), "fade", 1.0);
  RunFrames(2);
  source.Cancel();
  // Destroyed at once: the cancel came from outside any task.
  EXPECT_EQ(log, (std::vector<std::string>{"fade waits", "~fade"}));
  EXPECT_TRUE(task.IsCancelled());
  // The coroutine frame is freed although task is still held; the object goes on reporting the
  // cancelled status.
  EXPECT_EQ(loop.GetScheduler().LiveTaskCount(), 0u);
  RunFrames(20);
  EXPECT_EQ(log.size(), 2u);  // nothing after the wait ever runs
}

TEST_F(CancellationTest, CancellingAnAwaitingTaskDestroysTheTaskItAwaits) {
  CancellationSource source;
  Parent(source.Token(), "count").Forget();
  RunFrames(3);
  source.Cancel();
  // Only the outer task was given the token. Its child is destroyed first, while the locals of the
  // parent still exist.
  EXPECT_EQ(log, (std::vector<std::string>{"~count's child", "~count"}));
  EXPECT_EQ(loop.GetScheduler().LiveTaskCount(), 0u);
  RunFrames(20);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(CancellationTest, CancellingAnAwaitedTaskEndsItsAwaiterToo) {
  CancellationSource childSource;
  auto child = [&](CancellationToken) -> Task<int> {
    Guard guard{&log, "child"};
    co_await Delay(1.0);
    co_return 5;
  };
  // Has no token of its own. It ends because the value it waits for can no longer arrive, and it
  // is cancelled rather than resumed without one.
  auto parent = [&]() -> Task<> {
    Guard guard{&log, "parent"};
    co_await child(childSource.Token());
    log.push_back("parent resumed");
  };
  Task<> task = parent();
  RunFrames(2);
  childSource.Cancel();
  EXPECT_EQ(log, (std::vector<std::string>{"~child", "~parent"}));
  EXPECT_TRUE(task.IsCancelled());
}

TEST_F(CancellationTest, RestartingAFlowCancelsItsPreviousRun) {
  CancellationSource flow;
  Waiter(flow.Restart(), "first", 0.5).Forget();
  RunFrames(2);
  // Restart runs as an argument, before the new body starts, so "~first" is logged ahead of
  // "second waits".
  Waiter(flow.Restart(), "second", 0.5).Forget();
  EXPECT_EQ(log, (std::vector<std::string>{"first waits", "~first", "second waits"}));
  RunFrames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"first waits", "~first", "second waits",
                                           "second resumed", "~second"}));
  EXPECT_FALSE(flow.IsCancellationRequested());
}

TEST_F(CancellationTest, ATaskCancelledEarlierInTheSameFrameDoesNotResume) {
  CancellationSource victimSource;
  auto canceller = [&]() -> Task<> {
    co_await Delay(0.05);  // runs out before the victim's delay in the same frame
    log.push_back("cancelling");
    // Called from inside a running task, so the victim's frame is not destroyed on the spot. It is
    // already barred from resuming, though, even if its 0.08 seconds also run out within this 0.1
    // frame.
    victimSource.Cancel();
    log.push_back("cancelled");
  };
  Task<> a = canceller();
  Task<> b = Waiter(victimSource.Token(), "victim", 0.08);
  loop.RunFrame(0.1);
  // The victim was destroyed only once the canceller had suspended, and never resumed.
  EXPECT_EQ(log, (std::vector<std::string>{"victim waits", "cancelling", "cancelled", "~victim"}));
  EXPECT_TRUE(b.IsCancelled());
}

TEST_F(CancellationTest, ATaskThatCancelsItselfStopsAtItsNextWait) {
  CancellationSource source;
  auto flow = [&](CancellationToken) -> Task<> {
    Guard guard{&log, "flow"};
    co_await NextFrame();
    // The body is on the stack and cannot be destroyed under itself, so Cancel returns and the
    // code carries on to its next co_await.
    source.Cancel();
    log.push_back("still running until the next wait");
    co_await Frames(0);  // even a wait that would not suspend
    log.push_back("after the wait");
  };
  Task<> task = flow(source.Token());
  loop.RunFrame(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"still running until the next wait", "~flow"}));
  EXPECT_TRUE(task.IsCancelled());
}

TEST_F(CancellationTest, AFlowThatRestartsItselfReplacesTheRunningRun) {
  CancellationSource flowSource;
  int runs = 0;
  // Declared ahead of flow because the two need each other: flow calls start, and start launches
  // flow.
  std::function<void()> start;
  auto flow = [&](CancellationToken, int run) -> Task<> {
    Guard guard{&log, "run " + std::to_string(run)};
    co_await NextFrame();
    if (run == 1) {
      start();  // cancels this very run, which is on the stack
      log.push_back("run 1 goes on to its next wait");
    }
    co_await NextFrame();
    log.push_back("run " + std::to_string(run) + " finished");
  };
  // When run 1 calls this, Restart cancels run 1, then run 2 starts inside it and stops at its
  // first wait. Run 1 logs its line and is destroyed at its next wait, which leaves run 2 to
  // finish.
  start = [&] { flow(flowSource.Restart(), ++runs).Forget(); };
  start();
  RunFrames(4);
  EXPECT_EQ(log, (std::vector<std::string>{"run 1 goes on to its next wait", "~run 1",
                                           "run 2 finished", "~run 2"}));
}

TEST_F(CancellationTest, ATaskStartedWithACancelledTokenStopsAtItsFirstWait) {
  CancellationSource source;
  source.Cancel();
  // The body still runs up to its first wait, and its destruction comes with the next frame, not
  // with this call. The 0.1 delay would be over by then, so the absence of "late resumed" shows
  // that the cancel won.
  Task<> task = Waiter(source.Token(), "late", 0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"late waits"}));
  RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"late waits", "~late"}));
  EXPECT_TRUE(task.IsCancelled());
}

TEST_F(CancellationTest, CancellingAfterTheTaskFinishedKeepsItsResult) {
  CancellationSource source;
  auto flow = [](CancellationToken) -> Task<int> {
    co_await NextFrame();
    co_return 3;
  };
  Task<int> task = flow(source.Token());
  RunFrames(1);
  source.Cancel();
  ASSERT_TRUE(task.IsCompleted());
  const int* result = task.Result();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(*result, 3);
}

TEST_F(CancellationTest, DroppingAPendingTaskCancelsIt) {
  { Task<> task = Waiter({}, "dropped", 1.0); }
  EXPECT_EQ(log, (std::vector<std::string>{"dropped waits", "~dropped"}));
  Task<> replaced = Waiter({}, "old", 1.0);
  replaced = Waiter({}, "new", 0.1);  // assigning over a pending task drops it
  // The right-hand side is evaluated first, so "new waits" is logged before "~old".
  EXPECT_EQ(log.back(), "~old");
  RunFrames(2);
  EXPECT_EQ(log.back(), "~new");
  EXPECT_TRUE(replaced.IsCompleted());
  EXPECT_EQ(loop.GetScheduler().LiveTaskCount(), 1u);  // finished, still held by `replaced`
}

TEST_F(CancellationTest, ATaskDroppedInsideAnotherTaskIsDestroyedOnceThatOneSuspends) {
  auto flow = [&]() -> Task<> {
    co_await NextFrame();
    { Task<> local = Waiter({}, "local", 5.0); }
    log.push_back("outer goes on");
    co_await NextFrame();
    log.push_back("outer finished");
  };
  Task<> task = flow();
  RunFrames(2);
  EXPECT_EQ(log,
            (std::vector<std::string>{"local waits", "outer goes on", "~local", "outer finished"}));
}

TEST_F(CancellationTest, CancelOnATaskObjectEndsIt) {
  Task<> task = Parent({}, "direct");
  task.Cancel();
  EXPECT_EQ(log, (std::vector<std::string>{"~direct's child", "~direct"}));
  EXPECT_TRUE(task.IsCancelled());
}

TEST_F(CancellationTest, DestroyingTheSourceCancelsItsTasks) {
  {
    CancellationSource owner;
    Waiter(owner.Token(), "owned", 1.0).Forget();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"owned waits", "~owned"}));
}

TEST_F(CancellationTest, MovingASourceOverAnotherCancelsTheOldRun) {
  CancellationSource a;
  CancellationSource b;
  Waiter(a.Token(), "a", 1.0).Forget();
  Waiter(b.Token(), "b", 0.1).Forget();
  // The move carries b's run over to a. The run that a held is cancelled, while the moved one
  // finishes normally, as "b resumed" shows below.
  a = std::move(b);
  EXPECT_EQ(log, (std::vector<std::string>{"a waits", "b waits", "~a"}));
  RunFrames(2);
  EXPECT_EQ(log.back(), "~b");
  EXPECT_EQ(log[log.size() - 2], "b resumed");
}

TEST_F(CancellationTest, ShutdownDestroysEverySuspendedTask) {
  CancellationSource source;
  Task<> held = Waiter({}, "held", 10.0);
  Waiter(source.Token(), "forgotten", 10.0).Forget();
  Parent({}, "chain").Forget();
  auto endless = [&](std::string name) -> Task<> {
    Guard guard{&log, name};
    for (;;) co_await EndOfFrame();
  };
  auto conditioned = [&]() -> Task<> {
    Guard guard{&log, "condition"};
    co_await WaitUntil([] { return false; });
  };
  auto finished = []() -> Task<int> { co_return 1; };
  Task<int> done = finished();
  endless("end of frame").Forget();
  conditioned().Forget();
  RunFrames(3);
  // held, forgotten, chain and its child, the endless task, the conditioned one and done make 7: a
  // finished task still counts while its Task object is held.
  EXPECT_EQ(loop.GetScheduler().LiveTaskCount(), 7u);
  log.clear();

  loop.Shutdown();
  EXPECT_EQ(loop.GetScheduler().LiveTaskCount(), 0u);
  // Sorted because the check does not depend on the order in which unrelated tasks are destroyed.
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"~chain", "~chain's child", "~condition",
                                           "~end of frame", "~forgotten", "~held"}));
  EXPECT_TRUE(held.IsCancelled());
  EXPECT_TRUE(done.IsCompleted());  // it had finished; only its frame is gone
  // The status outlives the frame but the result does not, so code that reads a result after
  // shutdown must test the pointer even when the task completed.
  EXPECT_EQ(done.Result(), nullptr);
}

TEST(CancellationTeardownTest, DestroyingTheLoopDestroysItsTasksAndLeavesTaskObjectsSafe) {
  std::vector<std::string> log;
  auto flow = [&](std::string name) -> Task<> {
    Guard guard{&log, name};
    co_await Delay(100.0);
  };
  // Lives outside the loop's block, so its status can be read after the loop that ran it is gone.
  Task<> outlives;
  {
    FrameLoop loop;
    outlives = flow("held");
    flow("forgotten").Forget();
    loop.RunFrame(0.1);
  }
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"~forgotten", "~held"}));
  EXPECT_TRUE(outlives.IsCancelled());
  outlives = Task<>();  // the old object is empty now: nothing left to free
  EXPECT_EQ(outlives.Status(), TaskStatus::Empty);
}

TEST(CancellationTeardownTest, ADeepChainOfAwaitsIsFreedFromTheInsideOut) {
  std::vector<int> destroyed;
  struct Level {
    std::vector<int>* destroyed;
    int depth;
    ~Level() { destroyed->push_back(depth); }
  };
  // A std::function, because the lambda has to call itself by name.
  std::function<Task<>(int)> nest = [&](int depth) -> Task<> {
    Level level{&destroyed, depth};
    if (depth == 0) {
      co_await Delay(100.0);
    } else {
      co_await nest(depth - 1);
    }
  };
  FrameLoop loop;
  Task<> deep = nest(500);
  loop.RunFrame(0.1);
  // Depths 500 down to 0 make 501 tasks, each but the last awaiting the next.
  EXPECT_EQ(loop.GetScheduler().LiveTaskCount(), 501u);
  // The cancel goes to the outermost task and takes the whole chain with it. Depth 0 is destroyed
  // first and 500 last, so the recorded depths equal their positions.
  deep.Cancel();
  EXPECT_EQ(loop.GetScheduler().LiveTaskCount(), 0u);
  ASSERT_EQ(destroyed.size(), 501u);
  // The innermost task's locals go first: each level may refer to the levels around it.
  for (int i = 0; i <= 500; ++i) EXPECT_EQ(destroyed[static_cast<size_t>(i)], i);
}

}  // namespace
}  // namespace platform
