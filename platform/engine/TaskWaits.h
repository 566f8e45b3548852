#pragma once
// The waits a task can `co_await` (besides another task). Each wait suspends the task until
// the frame phase that ends it; a task that is cancelled while waiting never resumes.
//
//   co_await NextFrame();         the next frame's task phase
//   co_await Frames(n);           n frames later (Frames(0) does not wait)
//   co_await EndOfFrame();        after this frame has rendered
//   co_await Delay(s);            s seconds of game time (stands still at time scale 0)
//   co_await DelayUnscaled(s);    s real seconds
//   co_await WaitUntil(pred);     until pred() is true: checked at once, then once per frame
//
// Delays always last at least until the next frame, even Delay(0); a delay ends in the first
// frame whose clock has reached it (with 10 microseconds of slack for rounding, so that
// six frames of 1/60 s do end a 0.1 s delay).
#include <cstdint>
#include <type_traits>
#include <utility>

namespace platform {

struct FramesWait {
  uint64_t frames;
};
struct EndOfFrameWait {};
struct SecondsWait {
  double seconds;
  bool unscaled;
};
template <class F>
struct ConditionWait {
  F predicate;
};

inline FramesWait NextFrame() {
  return {1};
}
inline FramesWait Frames(int count) {
  return {count > 0 ? static_cast<uint64_t>(count) : 0u};
}
inline EndOfFrameWait EndOfFrame() {
  return {};
}
inline SecondsWait Delay(double seconds) {
  return {seconds, false};
}
inline SecondsWait DelayUnscaled(double seconds) {
  return {seconds, true};
}
template <class F>
ConditionWait<std::decay_t<F>> WaitUntil(F&& predicate) {
  return {std::forward<F>(predicate)};
}

}  // namespace platform
