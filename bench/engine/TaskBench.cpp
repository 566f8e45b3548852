// How long it takes to resume a suspended task: the cost every flow pays once per frame while
// it waits. "per_resume" is the time of one frame's task phase divided by the tasks resumed.
#include <benchmark/benchmark.h>

#include "platform/engine/CancellationSource.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Task.h"

namespace {

using platform::CancellationSource;
using platform::CancellationToken;
using platform::FrameLoop;
using platform::Task;

void CountResumes(benchmark::State& state, int64_t perIteration) {
  state.SetItemsProcessed(state.iterations() * perIteration);
  state.counters["per_resume"] = benchmark::Counter(
      static_cast<double>(perIteration),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Runs only the task phase, so the figure is the scheduler's and the tasks' own.
void RunTaskPhase(FrameLoop& loop) {
  loop.GetTime().BeginFrame(1.0 / 60);
  loop.GetScheduler().ResumeReady();
}

Task<> FrameWaiter(CancellationToken) {
  for (;;) co_await platform::NextFrame();
}

Task<> DelayWaiter(CancellationToken) {
  for (;;) co_await platform::Delay(0.0);
}

Task<> ConditionWaiter(CancellationToken, const int& frame) {
  for (;;) {
    const int next = frame + 1;
    co_await platform::WaitUntil([&] { return frame >= next; });
  }
}

Task<> Leaf() {
  for (;;) co_await platform::NextFrame();
}
Task<> Middle() {
  co_await Leaf();
}
Task<> Top(CancellationToken) {
  co_await Middle();
}

void BM_ResumeAfterNextFrame(benchmark::State& state) {
  FrameLoop loop;
  CancellationSource source;
  const auto tasks = static_cast<int>(state.range(0));
  for (int i = 0; i < tasks; ++i) FrameWaiter(source.Token()).Forget();
  for (auto _ : state) RunTaskPhase(loop);
  CountResumes(state, tasks);
}
BENCHMARK(BM_ResumeAfterNextFrame)->Arg(1)->Arg(100)->Arg(10000);

void BM_ResumeAfterDelay(benchmark::State& state) {
  FrameLoop loop;
  CancellationSource source;
  const auto tasks = static_cast<int>(state.range(0));
  for (int i = 0; i < tasks; ++i) DelayWaiter(source.Token()).Forget();
  for (auto _ : state) RunTaskPhase(loop);
  CountResumes(state, tasks);
}
BENCHMARK(BM_ResumeAfterDelay)->Arg(100)->Arg(10000);

void BM_ResumeAfterCondition(benchmark::State& state) {
  FrameLoop loop;
  CancellationSource source;
  int frame = 0;
  const auto tasks = static_cast<int>(state.range(0));
  for (int i = 0; i < tasks; ++i) ConditionWaiter(source.Token(), frame).Forget();
  for (auto _ : state) {
    ++frame;
    RunTaskPhase(loop);
  }
  CountResumes(state, tasks);
}
BENCHMARK(BM_ResumeAfterCondition)->Arg(100)->Arg(10000);

// The waiting task sits under two awaiting ones: a resume checks the whole chain.
void BM_ResumeLeafOfAChain(benchmark::State& state) {
  FrameLoop loop;
  CancellationSource source;
  const auto tasks = static_cast<int>(state.range(0));
  for (int i = 0; i < tasks; ++i) Top(source.Token()).Forget();
  for (auto _ : state) RunTaskPhase(loop);
  CountResumes(state, tasks);
}
BENCHMARK(BM_ResumeLeafOfAChain)->Arg(100)->Arg(10000);

// The whole frame (empty hooks, no tweens) with frame-waiting tasks.
void BM_RunFrameWithWaitingTasks(benchmark::State& state) {
  FrameLoop loop;
  CancellationSource source;
  const auto tasks = static_cast<int>(state.range(0));
  for (int i = 0; i < tasks; ++i) FrameWaiter(source.Token()).Forget();
  for (auto _ : state) loop.RunFrame(1.0 / 60);
  CountResumes(state, tasks);
}
BENCHMARK(BM_RunFrameWithWaitingTasks)->Arg(100)->Arg(10000);

// Starting a task and cancelling it: the allocation and the quiet teardown.
void BM_StartAndCancel(benchmark::State& state) {
  FrameLoop loop;
  for (auto _ : state) {
    CancellationSource source;
    FrameWaiter(source.Token()).Forget();
    source.Cancel();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StartAndCancel);

}  // namespace

BENCHMARK_MAIN();
