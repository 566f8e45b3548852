#pragma once
// One value tween: moves a value from where it is when the tween starts (after its delay) to
// an end value over a duration, through an easing curve, reading and writing the value with
// a getter and a setter. The TweenManager creates, advances and kills tweens; game code holds
// a TweenHandle, never a Tween.
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Ease.h"

namespace platform {

enum class LoopType : uint8_t {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // loops alternate forwards and backwards
};

// How a tween runs. Chain the setters: TweenOptions().WithEase(Ease::Linear).WithDelay(0.2f).
struct TweenOptions {
  Ease ease = Ease::OutQuad;  // the default easing of every tween
  float delay = 0.0f;         // seconds before the tween starts (and reads its start value)
  bool unscaledTime = false;  // count real seconds instead of game seconds
  int loops = 1;              // how many times to run; -1 runs until killed
  LoopType loopType = LoopType::Restart;
  bool relative = false;             // the end value is an offset from the start value
  const void* target = nullptr;      // the object the tween animates, for KillByTarget
  std::function<void()> onComplete;  // after the end value is set, when all loops are done

  TweenOptions& WithEase(Ease value) {
    ease = value;
    return *this;
  }
  TweenOptions& WithDelay(float seconds) {
    delay = seconds;
    return *this;
  }
  TweenOptions& Unscaled(bool value = true) {
    unscaledTime = value;
    return *this;
  }
  TweenOptions& WithLoops(int count, LoopType type = LoopType::Restart) {
    loops = count;
    loopType = type;
    return *this;
  }
  TweenOptions& Relative(bool value = true) {
    relative = value;
    return *this;
  }
  TweenOptions& WithTarget(const void* object) {
    target = object;
    return *this;
  }
  TweenOptions& OnComplete(std::function<void()> callback) {
    onComplete = std::move(callback);
    return *this;
  }
};

// Names one tween of a TweenManager; stays safe to use after the tween is gone.
class TweenHandle {
 public:
  TweenHandle() = default;
  bool IsValid() const { return generation_ != 0; }
  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 private:
  friend class TweenManager;
  TweenHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0 names no tween
};

// Reads and writes the tweened value.
class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Reads the start value (and works out a relative end).
  virtual void Begin(bool relative) = 0;
  // Writes the value at eased progress k: exactly the start at 0, exactly the end at 1.
  virtual void Apply(float k) = 0;
};

template <class T>
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), endInput_(end) {}

  void Begin(bool relative) override {
    start_ = getter_();
    if (relative) {
      if constexpr (std::is_same_v<T, glm::quat>) {
        end_ = start_ * endInput_;  // rotate further by the given rotation
      } else {
        end_ = start_ + endInput_;
      }
    } else {
      end_ = endInput_;
    }
  }

  void Apply(float k) override {
    if (k == 0.0f) {
      setter_(start_);
    } else if (k == 1.0f) {
      setter_(end_);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
      setter_(glm::slerp(start_, end_, k));  // the shorter way round
    } else {
      setter_(start_ + (end_ - start_) * k);  // k beyond [0, 1] overshoots (Back, Elastic)
    }
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
  T endInput_;
};

class Tween {
 public:
  Tween(std::unique_ptr<TweenTrack> track, float duration, TweenOptions options);

  // Moves the tween on by `delta` seconds of its own clock; true when it has just finished
  // (the final value is set; the completion callback is the manager's job).
  bool Advance(float delta);
  // Sets the final value at once, starting the tween first if its delay was still running.
  void Finish();

  const TweenOptions& Options() const { return options_; }
  bool killed = false;

 private:
  void ApplyFinal();

  std::unique_ptr<TweenTrack> track_;
  TweenOptions options_;
  float duration_;
  float delayLeft_;
  double elapsed_ = 0.0;
  int64_t loopsDone_ = 0;
  bool started_ = false;
};

}  // namespace platform
