#pragma once
// Decides, frame by frame, when the hero bites and with which hand, and performs the bite.
//
// A bite starts on a tap (at most two taps wait while the hands are busy) or on its own after
// AutoEatIntervalSecond of idleness (half that with both hands). Without the both-hands buff
// only the right hand eats; with it the hands alternate, every hand choice flipping the parity.
// A bite marks its hand busy, starts the arm animation (the body calls PlayEatEnd when the
// animation is over), and half-way through pays kcal = earning x the current food's kcal,
// read at that moment; then it announces KcalTip, bursts the crumbs, plays one of the four
// bite sounds and, for a tap, a selection haptic. Nothing runs while no game is running or a
// pop-up is open.
//
// The logic is owned by its hero and talks to the hero's body through the callbacks in Body.
// Bites in flight end quietly with the logic (their cancellation source goes with it).
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace gobble {

class HeroEatLogic {
 public:
  static constexpr float AutoEatIntervalSecond = 0.8f;
  static constexpr float TappedBiteFloorSecond = 0.13f;
  static constexpr int32_t LeftHand = 1;
  static constexpr int32_t RightHand = 2;

  // What the logic asks of the hero's body.
  struct Body {
    // Start the arm animation of one bite of `seconds` (not awaited).
    std::function<void(int32_t handId, float seconds, bool isAuto)> playEatAnimation;
    // Burst the bite crumbs at the mouth, sized for the kcal balance after the bite.
    std::function<void(int64_t allKcal)> showBiteEffect;
    // The body's answer to a bite that paid `gained` kcal on top of `before`: a squash and
    // stretch, and a camera nudge when the gain is large for the hero's size.
    std::function<void(int64_t gained, int64_t before)> bounce;
  };

  explicit HeroEatLogic(Body body);

  void OnUpdate(float elapseSeconds);
  // The hand for the next bite: (hand, decided). Undecided without the both-hands buff (the
  // caller uses the right hand if it is free); with it hand 0 means "no bite now".
  std::pair<int32_t, bool> GetHandId();
  platform::Task<> PlayEat(int32_t handId, bool isAuto);
  // The body's animation of a bite is over.
  void PlayEatEnd(int32_t handId, bool isAuto);

  // The length of one bite: d for an automatic one, max(d / 2, 0.13) for a tapped one.
  static float BiteSeconds(float eatAnimationSecond, bool isAuto);

  bool IsLeftHandFree() const { return isLeftHandFree; }
  bool IsRightHandFree() const { return isRightHandFree; }
  int32_t ClickCount() const { return clickCount; }
  float CurrentSeconds() const { return currentSeconds; }

 private:
  bool IsHandFree(int32_t handId) const {
    return handId == LeftHand ? isLeftHandFree : isRightHandFree;
  }
  void SetHandFree(int32_t handId, bool free);
  void StartBite(int32_t handId, bool isAuto);
  platform::Task<> Bite(platform::CancellationToken token, int32_t handId, bool isAuto);

  Body body;
  float currentSeconds = 0.0f;
  int32_t clickCount = 0;
  bool isLeftHandFree = true;
  bool isRightHandFree = true;
  int32_t eatCount = 0;
  platform::CancellationSource bites;
};

}  // namespace gobble
