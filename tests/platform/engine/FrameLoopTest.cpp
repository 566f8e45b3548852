/*
 * Drives a FrameLoop by hand, one RunFrame call per frame with a chosen delta, and checks what the
 * frame does with that time. Hooks, tasks and tweens write into local variables, which the
 * assertions read once the frames have run. The tests go from the phase order inside one frame,
 * through the fixed-step rate and the two clocks, to which loop is current when a task starts.
 */
#include "platform/engine/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Task.h"

namespace platform {
namespace {

TEST(FrameLoopTest, RunsThePhasesOfAFrameInOrder) {
  FrameLoop loop;
  std::vector<std::string> seen;
  loop.Hooks().input = [&] { seen.push_back("input"); };
  loop.Hooks().fixedStep = [&](float) { seen.push_back("fixed"); };
  loop.Hooks().events = [&] { seen.push_back("events"); };
  loop.Hooks().update = [&](float, float) { seen.push_back("update"); };
  loop.Hooks().render = [&] { seen.push_back("render"); };
  // The closure is a named local because the coroutine reaches its captures through it after each
  // resume. A temporary closure would be gone by then.
  auto frameWaiter = [&]() -> Task<> {
    co_await NextFrame();
    seen.push_back("task");
  };
  auto endWaiter = [&]() -> Task<> {
    co_await EndOfFrame();
    seen.push_back("end of frame");
  };
  // Both tasks run up to their first wait here, before the frame starts. The handles stay in scope
  // because dropping a pending Task destroys its coroutine.
  Task<> a = frameWaiter();
  Task<> b = endWaiter();
  float value = 0.0f;
  loop.GetTweens().To([&] { return value; },
                      [&](float v) {
                        value = v;
                        seen.push_back("tween");
                      },
                      1.0f, 10.0f);

  // 0.02 s is the length of one fixed step, so "fixed" appears exactly once.
  loop.RunFrame(0.02);

  const std::vector<std::string> expected = {"input", "fixed", "events", "update",
                                             "task",  "tween", "render", "end of frame"};
  EXPECT_EQ(seen, expected);
}

TEST(FrameLoopTest, UpdateReceivesScaledAndRealElapsedTime) {
  FrameLoop loop;
  float elapsed = -1.0f;
  float real = -1.0f;
  loop.Hooks().update = [&](float e, float r) {
    elapsed = e;
    real = r;
  };
  loop.GetTime().SetTimeScale(0.5f);
  loop.RunFrame(0.1);
  EXPECT_FLOAT_EQ(elapsed, 0.05f);
  EXPECT_FLOAT_EQ(real, 0.1f);
}

// expectedSteps is frames * delta * timeScale * 50. HalfSpeed, for example, plays 120 / 60 = 2
// real seconds, which is 1 scaled second and so 50 steps.
struct FixedStepCase {
  const char* name;
  double delta;
  int frames;
  float timeScale;
  int expectedSteps;
};

class FixedStepTest : public testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedStepTest, RunsFiftyStepsPerSecondOfScaledTime) {
  const FixedStepCase& c = GetParam();
  FrameLoop loop;
  int steps = 0;
  loop.Hooks().fixedStep = [&](float delta) {
    // The time scale changes how many steps run, not how long a step is.
    EXPECT_FLOAT_EQ(delta, 0.02f);
    ++steps;
  };
  loop.GetTime().SetTimeScale(c.timeScale);
  for (int i = 0; i < c.frames; ++i) loop.RunFrame(c.delta);
  EXPECT_EQ(steps, c.expectedSteps);
}

// At 1/60 s a frame is shorter than a step, so some frames run none; at 1/30 s a frame runs one or
// two. The last expected step falls right at the end of the run, where a small rounding error in
// the summed time could lose it.
INSTANTIATE_TEST_SUITE_P(
    Rates, FixedStepTest,
    testing::Values(FixedStepCase{"At60FpsForOneSecond", 1.0 / 60, 60, 1.0f, 50},
                    FixedStepCase{"At60FpsForTenSeconds", 1.0 / 60, 600, 1.0f, 500},
                    FixedStepCase{"At50Fps", 0.02, 50, 1.0f, 50},
                    FixedStepCase{"At30Fps", 1.0 / 30, 30, 1.0f, 50},
                    FixedStepCase{"At144Fps", 1.0 / 144, 144, 1.0f, 50},
                    FixedStepCase{"FloatRounded60Fps", static_cast<double>(1.0f / 60), 600, 1.0f,
                                  500},
                    FixedStepCase{"Paused", 1.0 / 60, 600, 0.0f, 0},
                    FixedStepCase{"DoubleSpeed", 1.0 / 60, 60, 2.0f, 100},
                    FixedStepCase{"HalfSpeed", 1.0 / 60, 120, 0.5f, 50}),
    [](const testing::TestParamInfo<FixedStepCase>& p) { return p.param.name; });

TEST(FrameLoopTest, FixedStepsKeepTheirRateSecondAfterSecond) {
  FrameLoop loop;
  int steps = 0;
  loop.Hooks().fixedStep = [&](float) { ++steps; };
  for (int second = 1; second <= 20; ++second) {
    for (int i = 0; i < 60; ++i) loop.RunFrame(1.0 / 60);
    // Checking after each second keeps a step lost in one second from being hidden by an extra one
    // later.
    EXPECT_EQ(steps, 50 * second) << "after second " << second;
  }
}

TEST(FrameLoopTest, AHugeFrameRunsAtMostTheCappedStepsAndDropsTheBacklog) {
  FrameLoop loop;
  int steps = 0;
  loop.Hooks().fixedStep = [&](float) { ++steps; };
  loop.RunFrame(10.0);  // a ten-second stall
  EXPECT_EQ(steps, FrameLoop::kDefaultMaxFixedSteps);
  steps = 0;
  loop.RunFrame(0.02);
  EXPECT_EQ(steps, 1);  // the 490 missed steps are not made up for

  loop.SetMaxFixedStepsPerFrame(3);
  steps = 0;
  // One second holds 50 steps of 0.02 s, so the new cap of 3 is what limits this frame.
  loop.RunFrame(1.0);
  EXPECT_EQ(steps, 3);
}

// The scaled clock gains 0.25 + 0 + 0.5 and the unscaled one 3 * 0.25. Both totals are 0.75 by the
// choice of scales, so the per-frame deltas are what tell the clocks apart.
TEST(FrameLoopTest, TimeCountsFramesAndBothClocks) {
  FrameLoop loop;
  Time& time = loop.GetTime();
  EXPECT_EQ(time.FrameCount(), 0u);
  loop.RunFrame(0.25);
  time.SetTimeScale(0.0f);
  loop.RunFrame(0.25);  // an ad is on screen: game time stands still
  EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.25f);
  time.SetTimeScale(2.0f);
  loop.RunFrame(0.25);
  EXPECT_EQ(time.FrameCount(), 3u);
  EXPECT_FLOAT_EQ(time.DeltaTime(), 0.5f);
  EXPECT_DOUBLE_EQ(time.TimeSinceStart(), 0.75);
  EXPECT_DOUBLE_EQ(time.UnscaledTimeSinceStart(), 0.75);
  EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 0.02f);
}

TEST(FrameLoopTest, BadDeltasAndTimeScalesAreLoggedAndIgnored) {
  FrameLoop loop;
  Time& time = loop.GetTime();
  loop.RunFrame(0.5);
  Log::StartCapture();
  loop.RunFrame(-3.0);  // the host's clock went back
  // NaN compares false with everything, so a plain "less than zero" test would let it through.
  loop.RunFrame(std::numeric_limits<double>::quiet_NaN());
  time.SetTimeScale(-1.0f);
  time.SetTimeScale(std::numeric_limits<float>::infinity());
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "Frame delta -3"));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "Time scale -1"));
  Log::StopCapture();
  // The two bad frames still count as frames; they just add no time to either clock.
  EXPECT_EQ(time.FrameCount(), 3u);
  EXPECT_DOUBLE_EQ(time.TimeSinceStart(), 0.5);
  EXPECT_DOUBLE_EQ(time.UnscaledTimeSinceStart(), 0.5);
  EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);
}

TEST(FrameLoopTest, TwoLoopsKeepTheirOwnTasksAndTime) {
  auto counter = [](int& count) -> Task<> {
    for (;;) {
      co_await NextFrame();
      ++count;
    }
  };
  int countA = 0;
  int countB = 0;
  FrameLoop a;
  FrameLoop b;
  EXPECT_EQ(FrameLoop::Current(), &a);  // the first loop made itself current
  // A task joins the loop that is current when it starts: this one joins a, and inB joins b after
  // MakeCurrent.
  Task<> inA = counter(countA);
  b.MakeCurrent();
  Task<> inB = counter(countB);

  for (int i = 0; i < 3; ++i) a.RunFrame(0.1);
  b.RunFrame(0.5);
  EXPECT_EQ(countA, 3);
  EXPECT_EQ(countB, 1);
  EXPECT_EQ(a.GetTime().FrameCount(), 3u);
  EXPECT_EQ(b.GetTime().FrameCount(), 1u);

  // A task started during a frame joins the loop running that frame, whichever is current.
  int startedInA = 0;
  std::vector<Task<>> spawned;
  a.Hooks().update = [&](float, float) {
    // The vector keeps the handle alive beyond the hook, and its emptiness limits the hook to one
    // start.
    if (spawned.empty()) spawned.push_back(counter(startedInA));
  };
  a.RunFrame(0.1);
  EXPECT_EQ(FrameLoop::Current(), &b);  // restored after A's frame
  b.RunFrame(0.1);
  b.RunFrame(0.1);
  EXPECT_EQ(startedInA, 0);
  a.RunFrame(0.1);
  EXPECT_EQ(startedInA, 1);
  EXPECT_EQ(a.GetScheduler().LiveTaskCount(), 2u);
  EXPECT_EQ(b.GetScheduler().LiveTaskCount(), 1u);
}

TEST(FrameLoopTest, CurrentIsClearedWhenTheLoopGoes) {
  {
    FrameLoop loop;
    EXPECT_EQ(FrameLoop::Current(), &loop);
    EXPECT_EQ(Scheduler::Current(), &loop.GetScheduler());
  }
  EXPECT_EQ(FrameLoop::Current(), nullptr);
  EXPECT_EQ(Scheduler::Current(), nullptr);
}

// The update hook calls RunFrame again, which would recurse without end if the inner call ran a
// frame. It logs an error and returns instead, leaving one update and one counted frame.
TEST(FrameLoopTest, ANestedRunFrameIsRefused) {
  FrameLoop loop;
  int updates = 0;
  loop.Hooks().update = [&](float, float) {
    ++updates;
    loop.RunFrame(0.1);
  };
  Log::StartCapture();
  loop.RunFrame(0.1);
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "RunFrame was called from inside a frame"));
  Log::StopCapture();
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(loop.GetTime().FrameCount(), 1u);
}

}  // namespace
}  // namespace platform
