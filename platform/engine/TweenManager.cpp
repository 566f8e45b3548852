/*
 * Keeps running tweens in reusable numbered slots and steps them in creation order. A handle pairs
 * a slot number with the generation that slot had when the tween was made, so Find rejects a
 * handle once its slot has been freed. Killing only sets a flag; Purge later destroys the flagged
 * tweens and drops them from order_. Code that runs callbacks raises busy_ first, which holds
 * Purge back while a callback may still be on the stack, then lowers it and calls Purge.
 */
#include "platform/engine/TweenManager.h"

#include <cmath>
#include <exception>

#include "platform/engine/Log.h"

namespace platform {
namespace {

// Runs game callbacks; an exception ends the tween rather than the frame.
template <class F>
bool Guarded(F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    Log::Error("A tween callback threw an exception: {}; the tween is killed", e.what());
  } catch (...) {
    Log::Error("A tween callback threw an exception; the tween is killed");
  }
  // False only reports the failure; the caller has to mark the tween killed itself, as Update
  // does.
  return false;
}

// Clamps a time to 0 or more: -2 gives 0, 1.5 stays 1.5. The last comparison would turn NaN into 0
// as well; the separate test adds the warning.
float ValidSeconds(float seconds, const char* what) {
  if (std::isnan(seconds)) {
    Log::Warning("A tween {} of NaN seconds counts as 0", what);
    return 0.0f;
  }
  return seconds > 0.0f ? seconds : 0.0f;
}

}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// A callback may get here in the middle of Update, so this may only append to order_: Update walks
// it by index up to a count taken beforehand.
template <class T>
TweenHandle TweenManager::Add(std::function<T()> getter, std::function<void(T)> setter, T end,
                              float duration, TweenOptions options) {
  if (!getter || !setter) {
    Log::Error("A tween needs both a getter and a setter; none was started");
    return {};
  }
  duration = ValidSeconds(duration, "duration");
  options.delay = ValidSeconds(options.delay, "delay");
  auto track = std::make_unique<ValueTrack<T>>(std::move(getter), std::move(setter), end);
  uint32_t slot;
  // Purge raised the generation when it freed the slot. An old handle to slot 3 with generation 1
  // therefore stays invalid when the new tween gets slot 3 with generation 2.
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[slot].tween = std::make_unique<Tween>(std::move(track), duration, std::move(options));
  // Reused slot numbers say nothing about age, so creation order is kept here.
  order_.push_back(slot);
  return TweenHandle(slot, slots_[slot].generation);
}

// The overloads differ only in the value type. Add is defined in this source file, so another
// value type needs its own overload here.
TweenHandle TweenManager::To(std::function<float()> getter, std::function<void(float)> setter,
                             float end, float duration, TweenOptions options) {
  return Add<float>(std::move(getter), std::move(setter), end, duration, std::move(options));
}
TweenHandle TweenManager::To(std::function<glm::vec2()> getter,
                             std::function<void(glm::vec2)> setter, glm::vec2 end, float duration,
                             TweenOptions options) {
  return Add<glm::vec2>(std::move(getter), std::move(setter), end, duration, std::move(options));
}
TweenHandle TweenManager::To(std::function<glm::vec3()> getter,
                             std::function<void(glm::vec3)> setter, glm::vec3 end, float duration,
                             TweenOptions options) {
  return Add<glm::vec3>(std::move(getter), std::move(setter), end, duration, std::move(options));
}
TweenHandle TweenManager::To(std::function<glm::vec4()> getter,
                             std::function<void(glm::vec4)> setter, glm::vec4 end, float duration,
                             TweenOptions options) {
  return Add<glm::vec4>(std::move(getter), std::move(setter), end, duration, std::move(options));
}
TweenHandle TweenManager::To(std::function<glm::quat()> getter,
                             std::function<void(glm::quat)> setter, glm::quat end, float duration,
                             TweenOptions options) {
  return Add<glm::quat>(std::move(getter), std::move(setter), end, duration, std::move(options));
}

// A killed tween that is not purged yet is still returned, so callers test the killed flag
// themselves.
Tween* TweenManager::Find(TweenHandle handle) const {
  if (handle.slot_ >= slots_.size()) return nullptr;
  const Slot& slot = slots_[handle.slot_];
  return slot.generation == handle.generation_ ? slot.tween.get() : nullptr;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  // From here Purge returns at once, which keeps the Tween below alive even when its own setter
  // kills it.
  ++busy_;
  // Tweens created by callbacks during this pass wait for the next frame.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    // Re-read each time: callbacks may grow slots_ and order_. The Tween itself stays put
    // until the purge.
    Tween* tween = slots_[order_[i]].tween.get();
    if (tween == nullptr || tween->killed) continue;
    const float delta = tween->Options().unscaledTime ? unscaledDelta : scaledDelta;
    bool finished = false;
    if (!Guarded([&] { finished = tween->Advance(delta); })) {
      // A tween whose callback threw ends without its completion callback.
      tween->killed = true;
      needsPurge_ = true;
      continue;
    }
    if (finished) Complete(*tween);
  }
  --busy_;
  Purge();
}

// Callers must hold busy_ above 0: onComplete is stored inside the tween, and a purge started from
// it would destroy the function that is running.
void TweenManager::Complete(Tween& tween) {
  // Killed before the callback runs, so a callback that kills it again (or completes it) is
  // a no-op.
  tween.killed = true;
  needsPurge_ = true;
  if (tween.Options().onComplete) Guarded([&] { tween.Options().onComplete(); });
}

void TweenManager::FinishAndComplete(Tween& tween) {
  // Marked killed while its final value is set, so that a setter killing or completing it
  // again does nothing.
  tween.killed = true;
  needsPurge_ = true;
  // If setting the final value throws, the tween stays killed and onComplete does not run.
  if (!Guarded([&] { tween.Finish(); })) return;
  tween.killed = false;
  Complete(tween);
}

bool TweenManager::IsActive(TweenHandle handle) const {
  const Tween* tween = Find(handle);
  return tween != nullptr && !tween->killed;
}

bool TweenManager::Kill(TweenHandle handle, bool complete) {
  Tween* tween = Find(handle);
  if (tween == nullptr || tween->killed) return false;
  ++busy_;
  if (complete) {
    FinishAndComplete(*tween);
  } else {
    tween->killed = true;
    needsPurge_ = true;
  }
  --busy_;
  // When Kill was called from a callback, busy_ is still above 0 here and the removal waits for
  // the outermost pass.
  Purge();
  return true;
}

int TweenManager::KillByTarget(const void* target, bool complete) {
  if (target == nullptr) return 0;
  ++busy_;
  int killed = 0;
  const size_t count = order_.size();  // not the tweens a completion callback starts now
  for (size_t i = 0; i < count; ++i) {
    Tween* tween = slots_[order_[i]].tween.get();
    // The killed flag is tested anew for each entry because a completion callback may kill later
    // ones. If the first tween's callback kills the second, the second is not counted here.
    if (tween == nullptr || tween->killed || tween->Options().target != target) continue;
    ++killed;
    if (complete) {
      FinishAndComplete(*tween);
    } else {
      tween->killed = true;
      needsPurge_ = true;
    }
  }
  --busy_;
  Purge();
  return killed;
}

void TweenManager::KillAll() {
  // Setting the flag calls no game code, so order_ cannot grow under this loop and busy_ need not
  // be raised.
  for (const uint32_t slot : order_) {
    if (Tween* tween = slots_[slot].tween.get()) tween->killed = true;
  }
  needsPurge_ = true;
  Purge();
}

size_t TweenManager::ActiveCount() const {
  size_t active = 0;
  // Killed tweens stay in order_ until the purge, so its size alone could be too high.
  for (const uint32_t slot : order_) {
    const Tween* tween = slots_[slot].tween.get();
    if (tween != nullptr && !tween->killed) ++active;
  }
  return active;
}

void TweenManager::Purge() {
  if (busy_ > 0 || !needsPurge_) return;
  // Cleared before the loop because a destructor below may kill a tween the loop has already
  // passed; that sets the flag again for the next Purge.
  needsPurge_ = false;
  size_t kept = 0;
  // Closes the gaps in place: slots 4, 7, 2 with 7 killed become 4, 2. The size is read anew each
  // time since a destructor may start a tween, which is appended and then kept.
  for (size_t i = 0; i < order_.size(); ++i) {
    const uint32_t index = order_[i];
    Slot& slot = slots_[index];
    if (slot.tween->killed) {
      // Move the tween out before destroying it: its callbacks' captures may kill tweens
      // in their destructors, which must find the slot already free.
      std::unique_ptr<Tween> dead = std::move(slot.tween);
      ++slot.generation;
      freeSlots_.push_back(index);
      // Stops a nested Purge from working on the half-compacted order_. The slot reference must
      // not be used after the reset, as a tween started there may make slots_ reallocate.
      ++busy_;
      dead.reset();
      --busy_;
    } else {
      order_[kept++] = index;
    }
  }
  order_.resize(kept);
}

}  // namespace platform
