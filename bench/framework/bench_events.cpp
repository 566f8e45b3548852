// Event delivery: fire -> deliver -> release with one handler, beside a direct std::function
// call and a boost.signals2 signal carrying the same payload. A replaced operator new counts
// heap allocations, reported per event: the pool should need none once warmed up.
#include "platform/framework/EventPool.h"
#include "platform/framework/ReferencePool.h"

#include <benchmark/benchmark.h>
#include <boost/signals2.hpp>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>

namespace {
std::atomic<uint64_t> g_allocations{0};
}

// The counting operators hand out malloc'd memory and free it again; GCC sees the pairing of
// new with free once they are inlined into callers and warns, wrongly here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using platform::EventArgsOf;
using platform::EventPool;
using platform::GameEventArgs;
using platform::ReferencePool;

class KcalArgs : public EventArgsOf<KcalArgs> {
 public:
  static KcalArgs* Create(uint8_t id, int64_t v) {
    auto* e = ReferencePool::Acquire<KcalArgs>();
    e->customId = id;
    e->value = v;
    return e;
  }
  void Clear() override {
    customId = 0;
    value = 0;
  }
  uint8_t customId = 0;
  int64_t value = 0;
};

class Hud {
 public:
  void OnKcal(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const KcalArgs&>(e);
    if (args.customId == 50) total += args.value;
  }
  int64_t total = 0;
};

void SetAllocationCounter(benchmark::State& state, uint64_t before) {
  const uint64_t after = g_allocations.load(std::memory_order_relaxed);
  state.counters["allocs/event"] = benchmark::Counter(static_cast<double>(after - before) /
                                                      static_cast<double>(state.iterations()));
}

// One event per frame-style Update: the full fire -> dispatch -> release path.
void BM_EventPool_FireDeliverRelease(benchmark::State& state) {
  EventPool events;
  Hud hud;
  events.Subscribe(KcalArgs::EventId(), &hud, &Hud::OnKcal);
  for (int i = 0; i < 64; ++i) {  // warm the pool and the queue
    events.Fire(&hud, KcalArgs::Create(50, i));
    events.Update();
  }
  const uint64_t before = g_allocations.load(std::memory_order_relaxed);
  int64_t v = 0;
  for (auto _ : state) {
    events.Fire(&hud, KcalArgs::Create(50, ++v));
    events.Update();
  }
  SetAllocationCounter(state, before);
  benchmark::DoNotOptimize(hud.total);
}
BENCHMARK(BM_EventPool_FireDeliverRelease);

// Sixteen events queued, then one Update, as a busy frame would.
void BM_EventPool_Batch16(benchmark::State& state) {
  EventPool events;
  Hud hud;
  events.Subscribe(KcalArgs::EventId(), &hud, &Hud::OnKcal);
  for (int i = 0; i < 64; ++i) events.Fire(&hud, KcalArgs::Create(50, i));
  events.Update();
  const uint64_t before = g_allocations.load(std::memory_order_relaxed);
  int64_t v = 0;
  for (auto _ : state) {
    for (int i = 0; i < 16; ++i) events.Fire(&hud, KcalArgs::Create(50, ++v));
    events.Update();
  }
  state.SetItemsProcessed(state.iterations() * 16);
  const uint64_t after = g_allocations.load(std::memory_order_relaxed);
  state.counters["allocs/event"] = benchmark::Counter(static_cast<double>(after - before) /
                                                      static_cast<double>(state.iterations() * 16));
  benchmark::DoNotOptimize(hud.total);
}
BENCHMARK(BM_EventPool_Batch16);

// The floor: calling the handler directly through a std::function (no queue, no pool).
void BM_DirectStdFunction(benchmark::State& state) {
  Hud hud;
  KcalArgs args;
  std::function<void(const void*, const GameEventArgs&)> call =
      [&hud](const void* sender, const GameEventArgs& e) { hud.OnKcal(sender, e); };
  const uint64_t before = g_allocations.load(std::memory_order_relaxed);
  int64_t v = 0;
  for (auto _ : state) {
    args.customId = 50;
    args.value = ++v;
    call(&hud, args);
    benchmark::ClobberMemory();
  }
  SetAllocationCounter(state, before);
  benchmark::DoNotOptimize(hud.total);
}
BENCHMARK(BM_DirectStdFunction);

// boost.signals2: immediate delivery to one slot, payload by value.
void BM_BoostSignals2(benchmark::State& state) {
  Hud hud;
  boost::signals2::signal<void(uint8_t, int64_t)> signal;
  signal.connect([&hud](uint8_t id, int64_t value) {
    if (id == 50) hud.total += value;
  });
  const uint64_t before = g_allocations.load(std::memory_order_relaxed);
  int64_t v = 0;
  for (auto _ : state) signal(50, ++v);
  SetAllocationCounter(state, before);
  benchmark::DoNotOptimize(hud.total);
}
BENCHMARK(BM_BoostSignals2);

}  // namespace

BENCHMARK_MAIN();
