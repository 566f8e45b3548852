#pragma once
// The three timed buff flags (auto click, both hands, double kcal). Init subscribes to the
// integer game events for the life of the game and switches a flag on at BuffStart and off at
// BuffEnd (value: the buff kind 1, 2 or 3). All flags are off at launch; buffs never persist.
//
// What a buff shows: auto click and both hands report a fresh touch (so the eating loop takes
// it as the tap that starts the chain); both hands puts the food in the hero's left hand too,
// and its end hides it; double kcal hangs an accessory effect (type 50001, 60 s) on the hero's
// "Effect" child, and its end hides the newest one if it is still there. The hero is reached
// through GameComponent::GetHero; without one only the flags change.
#include "platform/framework/EventPool.h"

namespace gobble {

class PlayerHeroBuffHelper {
 public:
  PlayerHeroBuffHelper() = default;
  PlayerHeroBuffHelper(const PlayerHeroBuffHelper&) = delete;
  PlayerHeroBuffHelper& operator=(const PlayerHeroBuffHelper&) = delete;

  void Init();
  // Drops the subscription (the game shutting down).
  void Shutdown();

  bool IsAutoClick() const { return isAutoClick; }
  bool IsBothHand() const { return isBothHand; }
  bool IsDoubleKcal() const { return isDoubleKcal; }
  void SetAutoClick(bool on) { isAutoClick = on; }
  void SetBothHand(bool on) { isBothHand = on; }
  void SetDoubleKcal(bool on) { isDoubleKcal = on; }
  int DoubleKcalEffectEntityId() const { return doubleKcalEffectEntityId; }

  static constexpr int kDoubleKcalEffectTypeId = 50001;
  static constexpr float kDoubleKcalEffectSeconds = 60.0f;

  void ShowBothHandFood();
  void HideBothHandFood();
  void ShowDoubleKcalEffect();
  void HideDoubleKcalEffect();

 private:
  void OnCustomInt(const void* sender, const platform::GameEventArgs& e);

  bool isAutoClick = false;
  bool isBothHand = false;
  bool isDoubleKcal = false;
  int doubleKcalEffectEntityId = 0;
  platform::EventSubscriptions subscriptions;
};

}  // namespace gobble
