#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Frame deltas are floats: five frames of 0.02 s sum to a hair under 0.1 s. A tween this close
// to the end of a loop has reached it.
constexpr double kTimeSlack = 1e-5;

}  // namespace

Tween::Tween(std::unique_ptr<TweenTrack> track, float duration, TweenOptions options)
    : track_(std::move(track)),
      options_(std::move(options)),
      duration_(duration),
      delayLeft_(options_.delay) {
  if (options_.loops == 0) options_.loops = 1;
}

bool Tween::Advance(float delta) {
  double step = delta;
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= delta;
    if (delayLeft_ > 0.0f) return false;
    step = -static_cast<double>(delayLeft_);  // what is left of this frame after the delay
    delayLeft_ = 0.0f;
  }
  if (!started_) {
    track_->Begin(options_.relative);
    started_ = true;
  }
  if (duration_ <= 0.0f) {
    ApplyFinal();
    return true;
  }
  elapsed_ += step;
  if (elapsed_ + kTimeSlack >= duration_) {
    // Whole loops that this frame covered (many, after a stall), without looping per loop.
    const auto passed =
        std::max<int64_t>(1, static_cast<int64_t>(std::floor((elapsed_ + kTimeSlack) / duration_)));
    if (options_.loops > 0 && loopsDone_ + passed >= options_.loops) {
      ApplyFinal();
      return true;
    }
    loopsDone_ += passed;
    elapsed_ = std::max(0.0, elapsed_ - static_cast<double>(passed) * duration_);
  }
  const auto t = static_cast<float>(elapsed_ / duration_);
  const bool backwards = options_.loopType == LoopType::Yoyo && loopsDone_ % 2 == 1;
  track_->Apply(EvaluateEase(options_.ease, backwards ? 1.0f - t : t));
  return false;
}

void Tween::Finish() {
  if (!started_) {
    track_->Begin(options_.relative);
    started_ = true;
  }
  ApplyFinal();
}

void Tween::ApplyFinal() {
  // A yoyo with an even number of loops ends where it began.
  const bool atStart =
      options_.loopType == LoopType::Yoyo && options_.loops > 0 && options_.loops % 2 == 0;
  track_->Apply(atStart ? 0.0f : 1.0f);
}

}  // namespace platform
