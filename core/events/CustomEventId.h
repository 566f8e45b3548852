#pragma once
// The ids of the game's own events. Grouped by tens; every event of a channel carries one of
// these and handlers switch on it. Values are fixed: they appear in logs and tests.
#include <cstdint>

namespace gobble {

enum class CustomEventId : uint8_t {
  Null = 0,  // what a released argument holds; never fired
  Test = 1,

  Coin = 10,
  GetRewardCoin = 11,
  RefreshTempCoin = 12,

  GamePlay = 20,
  GameSuccess = 21,

  RefreshUIForm = 30,
  AbTestComplete = 31,

  PlayerCount = 40,
  EnemyCount = 41,

  Kcal = 50,
  KcalTip = 51,
  KcalTipEnd = 52,
  LineTip1 = 53,
  LineTip2 = 54,
  FoodChange = 55,
  FoodUnlock = 56,
  RoleChange = 57,
  RoleUnlock = 58,

  EatAnimationPercent = 60,
  EatAnimationPercentPk = 61,
  BuffStart = 62,
  BuffEnd = 63,
  Sell = 64,
  Upgrade = 65,

  CoinFly = 70,
  HeroTopPoint = 71,
  HeroMaxHeight = 72,

  ShowTutorial = 80,
  HideTutorial = 81,
  OpenUpgradeForm = 82,
  CloseUpgradeForm = 83,
};

// The enumerator's name ("Kcal"), or "Unknown" for a value outside the table; for log lines.
const char* ToString(CustomEventId id);

}  // namespace gobble
