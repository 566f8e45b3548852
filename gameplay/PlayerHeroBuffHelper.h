#pragma once
// The three timed buff flags (auto click, both hands, double kcal). Init subscribes to the
// integer game events for the life of the game and switches a flag on at BuffStart and off at
// BuffEnd (value: the buff kind 1, 2 or 3). All flags are off at launch; buffs never persist.
//
// Only the flags are kept here for now: the injected tap, the food in the left hand and the
// double-kcal effect that accompany a buff come with the eating loop and the entities.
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

 private:
  void OnCustomInt(const void* sender, const platform::GameEventArgs& e);

  bool isAutoClick = false;
  bool isBothHand = false;
  bool isDoubleKcal = false;
  platform::EventPool* subscribedTo = nullptr;
};

}  // namespace gobble
