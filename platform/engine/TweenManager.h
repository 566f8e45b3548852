#pragma once
// Runs the value tweens of one frame loop: creates them, advances them once per frame (after
// the tasks), and kills them one by one or by target. Callbacks (getters, setters,
// completion) may create and kill tweens, this one included, at any time: a killed tween is
// never touched again, and its storage goes only once no callback is running.
//
// Scene objects build move, rotate, scale and fade tweens on top of To(), targeting the
// object so that KillByTarget(object) stops them all.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Tween.h"

namespace platform {

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Tweens the value behind getter/setter to `end` over `duration` seconds. A tween made
  // before this frame's tween phase already moves in it. Returns an empty handle (and logs)
  // when the getter or setter is missing.
  TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration, TweenOptions options = {});
  TweenHandle To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                 glm::vec2 end, float duration, TweenOptions options = {});
  TweenHandle To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                 glm::vec3 end, float duration, TweenOptions options = {});
  TweenHandle To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                 glm::vec4 end, float duration, TweenOptions options = {});
  // Rotations take the shorter way (spherical interpolation).
  TweenHandle To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter,
                 glm::quat end, float duration, TweenOptions options = {});

  // Advances every tween by the frame's game or real seconds, as each one asks.
  void Update(float scaledDelta, float unscaledDelta);

  bool IsActive(TweenHandle handle) const;
  // Stops one tween. With `complete` it first jumps to its final value and runs its
  // completion callback. False when the tween was already gone.
  bool Kill(TweenHandle handle, bool complete = false);
  // Stops every tween of `target` (as Kill does); returns how many.
  int KillByTarget(const void* target, bool complete = false);
  // Stops every tween without completing it.
  void KillAll();

  size_t ActiveCount() const;

 private:
  struct Slot {
    std::unique_ptr<Tween> tween;
    uint32_t generation = 1;
  };

  template <class T>
  TweenHandle Add(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                  TweenOptions options);
  Tween* Find(TweenHandle handle) const;
  void Complete(Tween& tween);
  void FinishAndComplete(Tween& tween);
  void Purge();

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> order_;  // live slots in creation order: later tweens apply later
  int busy_ = 0;                 // callbacks running: storage must stay put
  bool needsPurge_ = false;
};

}  // namespace platform
