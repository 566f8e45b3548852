/*
 * Times the opponent's bites: while isCouldEat is set, OnUpdate adds up elapsed time until the
 * drawn interval has passed and calls PlayEat, and OnEatEndCb clears the clock and draws the next
 * interval.
 */
#include "contest/PkHeroNpc.h"

#include "platform/engine/Random.h"

namespace gobble {

// The limits must stay in rising order: 0.25 fails the first two tests and gives 0.5.
float PkHeroNpc::NextInterval(float v) {
  if (v < 0.05f) return 0.2f;
  if (v < 0.1f) return 0.3f;
  if (v < 0.3f) return 0.5f;
  if (v < 0.6f) return 0.8f;
  return 1.0f;
}

void PkHeroNpc::InitField() {
  currentSeconds = 0.0f;
  autoEatIntervalSeconds = platform::Random::Default().Range(0.2f, 1.5f);
  isCouldEat = true;
  isStop = false;
}

void PkHeroNpc::OnUpdate(float elapsed, float realElapsed) {
  PkHero::OnUpdate(elapsed, realElapsed);
  if (data == nullptr || data->isUI || isStop || !isCouldEat) return;
  currentSeconds += elapsed;
  if (currentSeconds > autoEatIntervalSeconds) PlayEat().Forget();
}

void PkHeroNpc::OnEatEndCb() {
  isCouldEat = true;
  currentSeconds = 0.0f;
  autoEatIntervalSeconds = NextInterval(platform::Random::Default().Value());
}

}  // namespace gobble
