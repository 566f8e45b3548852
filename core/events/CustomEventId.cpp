/*
 * Maps each event id to a fixed name for log lines, through one switch that keeps no state.
 */
#include "core/events/CustomEventId.h"

namespace gobble {

// Returns string literals, which live for the whole program, so the caller may keep the pointer
// and must not free it. The names are written out by hand: renaming an enumerator means changing
// its text here as well.
const char* ToString(CustomEventId id) {
  // Has no default case, which lets compilers that check enum switches warn when a new enumerator
  // has no name here.
  switch (id) {
    case CustomEventId::Null:
      return "Null";
    case CustomEventId::Test:
      return "Test";
    case CustomEventId::Coin:
      return "Coin";
    case CustomEventId::GetRewardCoin:
      return "GetRewardCoin";
    case CustomEventId::RefreshTempCoin:
      return "RefreshTempCoin";
    case CustomEventId::GamePlay:
      return "GamePlay";
    case CustomEventId::GameSuccess:
      return "GameSuccess";
    case CustomEventId::RefreshUIForm:
      return "RefreshUIForm";
    case CustomEventId::AbTestComplete:
      return "AbTestComplete";
    case CustomEventId::PlayerCount:
      return "PlayerCount";
    case CustomEventId::EnemyCount:
      return "EnemyCount";
    case CustomEventId::Kcal:
      return "Kcal";
    case CustomEventId::KcalTip:
      return "KcalTip";
    case CustomEventId::KcalTipEnd:
      return "KcalTipEnd";
    case CustomEventId::LineTip1:
      return "LineTip1";
    case CustomEventId::LineTip2:
      return "LineTip2";
    case CustomEventId::FoodChange:
      return "FoodChange";
    case CustomEventId::FoodUnlock:
      return "FoodUnlock";
    case CustomEventId::RoleChange:
      return "RoleChange";
    case CustomEventId::RoleUnlock:
      return "RoleUnlock";
    case CustomEventId::EatAnimationPercent:
      return "EatAnimationPercent";
    case CustomEventId::EatAnimationPercentPk:
      return "EatAnimationPercentPk";
    case CustomEventId::BuffStart:
      return "BuffStart";
    case CustomEventId::BuffEnd:
      return "BuffEnd";
    case CustomEventId::Sell:
      return "Sell";
    case CustomEventId::Upgrade:
      return "Upgrade";
    case CustomEventId::CoinFly:
      return "CoinFly";
    case CustomEventId::HeroTopPoint:
      return "HeroTopPoint";
    case CustomEventId::HeroMaxHeight:
      return "HeroMaxHeight";
    case CustomEventId::ShowTutorial:
      return "ShowTutorial";
    case CustomEventId::HideTutorial:
      return "HideTutorial";
    case CustomEventId::OpenUpgradeForm:
      return "OpenUpgradeForm";
    case CustomEventId::CloseUpgradeForm:
      return "CloseUpgradeForm";
  }
  // Reached when the value matches no enumerator. The enum is stored in a uint8_t, so a cast
  // number such as 13, which lies in a gap between the groups, is a legal value and ends up here.
  return "Unknown";
}

}  // namespace gobble
