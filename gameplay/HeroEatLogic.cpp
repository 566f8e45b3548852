/*
 * Decides when the hero bites and what a bite pays. OnUpdate turns elapsed time and taps into
 * bites, GetHandId picks the hand, and Bite marks it busy, starts the animation and pays out
 * half-way through. The hand stays busy until PlayEatEnd is called, which also restarts the wait
 * for the next automatic bite. Drawing is left to the callbacks in body, each of which may be
 * empty.
 */
#include "gameplay/HeroEatLogic.h"

#include "contest/GameComponent.h"
#include "core/GameEntry.h"
#include "core/SoundExtension.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "core/utility/LongExtension.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/KcalComponent.h"
#include "platform/engine/Random.h"
#include "platform/framework/DataNodeTree.h"
#include "presentation/InputComponent.h"
#include "presentation/VibrationComponent.h"

#include <algorithm>

namespace gobble {

HeroEatLogic::HeroEatLogic(Body givenBody) : body(std::move(givenBody)) {}

float HeroEatLogic::BiteSeconds(float eatAnimationSecond, bool isAuto) {
  // A tap halves the bite, 1.0 s becoming 0.5 s, but never below the floor; automatic bites keep
  // the full time.
  return isAuto ? eatAnimationSecond : std::max(eatAnimationSecond * 0.5f, TappedBiteFloorSecond);
}

void HeroEatLogic::SetHandFree(int32_t handId, bool free) {
  (handId == LeftHand ? isLeftHandFree : isRightHandFree) = free;
}

void HeroEatLogic::OnUpdate(float elapseSeconds) {
  const GameComponent* game = GameEntry::Game();
  if (game == nullptr || !game->IsGameStart()) return;
  // An open pop-up pauses everything: the interval does not advance and taps are not counted.
  if (GameEntry::DataNode()->GetData<bool>(Constant::DataNode::IsOpenPopUp, false)) return;

  currentSeconds += elapseSeconds;
  const bool bothHands = GameEntry::Hero()->GetBuffBothHand();
  const float interval = bothHands ? AutoEatIntervalSecond * 0.5f : AutoEatIntervalSecond;
  if (currentSeconds > interval) {
    const auto [hand, decided] = GetHandId();
    if (decided) {
      if (hand >= 1) StartBite(hand, true);
      currentSeconds = 0.0f;
    } else if (isRightHandFree) {
      StartBite(RightHand, true);
    } else {
      currentSeconds = 0.0f;
    }
  }

  // Taps queue up to two, and one that finds its hand busy stays queued for a later frame.
  if (GameEntry::Input()->TouchEnter() && clickCount <= 1) ++clickCount;
  if (clickCount >= 1) {
    const auto [hand, decided] = GetHandId();
    if (decided && hand >= 1) {
      StartBite(hand, false);
      --clickCount;
    } else if (!decided && isRightHandFree) {
      StartBite(RightHand, false);
      --clickCount;
    }
  }
}

// Returns 0 with true when the buff is on but the hand whose turn it is is busy, and 0 with false
// when the buff is off and the caller should use the right hand. Every call advances the count, so
// after a busy hand the next call tries the other one.
std::pair<int32_t, bool> HeroEatLogic::GetHandId() {
  ++eatCount;
  if (!GameEntry::Hero()->GetBuffBothHand()) return {0, false};
  const int32_t hand = eatCount % 2 == 1 ? RightHand : LeftHand;
  return {IsHandFree(hand) ? hand : 0, true};
}

void HeroEatLogic::StartBite(int32_t handId, bool isAuto) {
  PlayEat(handId, isAuto).Forget();
}

platform::Task<> HeroEatLogic::PlayEat(int32_t handId, bool isAuto) {
  return Bite(bites.Token(), handId, isAuto);
}

platform::Task<> HeroEatLogic::Bite(platform::CancellationToken /*token*/, int32_t handId,
                                    bool isAuto) {
  HeroComponent& hero = *GameEntry::Hero();
  const float seconds = BiteSeconds(hero.GetEatAnimationSecond(hero.GetLvEatSecond()), isAuto);
  // Marked busy before the animation callback, because without a body that callback calls
  // PlayEatEnd at once and the hand must end up free.
  SetHandFree(handId, false);
  if (body.playEatAnimation) body.playEatAnimation(handId, seconds, isAuto);
  co_await platform::Delay(seconds * 0.5f);

  // The food and the levels count as they are now, half-way through the bite.
  const FoodComponent& food = *GameEntry::Food();
  const float earned = hero.GetEarning(hero.GetLvEarning()) *
                       static_cast<float>(food.GetKcal(food.GetCurrentFoodId()));
  const int64_t kcal = LongExtension::FromReal(earned);
  KcalComponent& balance = *GameEntry::Kcal();
  // With room for only 10 more, a bite worth 25 gives a gain of 10, and that is what the tip and
  // the bounce receive.
  const int64_t before = balance.GetAllKcal();
  balance.AddKcal(kcal, false);
  // A full hero earns nothing, and a tip says only what a bite really earned.
  const int64_t gained = SaturatingSub(balance.GetAllKcal(), before);
  if (gained > 0)
    FireCustom(*GameEntry::Event(), this, CustomEventId::KcalTip, LongVariable(gained));
  if (body.showBiteEffect) body.showBiteEffect(balance.GetAllKcal());
  if (body.bounce && gained > 0) body.bounce(gained, before);
  SoundExtension::PlaySound(*GameEntry::Sound(), platform::Random::Default().Range(1, 4));
  if (!isAuto) GameEntry::Vibration()->PlayVibration(platform::HapticType::Selection);
}

void HeroEatLogic::PlayEatEnd(int32_t handId, bool /*isAuto*/) {
  SetHandFree(handId, true);
  currentSeconds = 0.0f;
  // With the auto-click buff each finished bite queues a tap, so the next OnUpdate can start a
  // tapped bite without waiting for the interval.
  if (GameEntry::Hero()->GetBuffAutoClick()) ++clickCount;
}

}  // namespace gobble
