#pragma once
// The computer eater of the contest: it waits a random 0.2 to 1.5 s before its first bite and
// after every bite a new interval drawn from a fixed table (0.2, 0.3, 0.5, 0.8 or 1.0 s, on
// average 0.765 s), counted from the end of the bite. A preview never eats.
#include "contest/PkHero.h"

#include <string_view>

namespace gobble {

class PkHeroNpc : public PkHero {
 public:
  static constexpr std::string_view kLogicName = "PkHeroNpc";

  void OnUpdate(float elapsed, float realElapsed) override;
  // The wait before the next bite for a uniform draw v in [0, 1).
  static float NextInterval(float v);

  float CurrentSeconds() const { return currentSeconds; }
  float AutoEatIntervalSeconds() const { return autoEatIntervalSeconds; }

 protected:
  int32_t PlayerId() const override { return PkHeroData::kOpponent; }
  void InitField() override;
  void OnEatEndCb() override;

 private:
  float currentSeconds = 0.0f;
  float autoEatIntervalSeconds = 1.0f;
};

}  // namespace gobble
