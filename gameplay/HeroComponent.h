#pragma once
// The player's hero between launches: the profile of player creation, the four upgrade
// levels, the timed buff flags and the tallest height the hero's model has reached. It owns
// its three helpers for the life of the game and forwards to them.
//
// Launch assigns the profile, the levels and the height record through the Init operations and
// then calls Init, which starts the buff helper, lets the upgrade helper wait for the Upgrade
// table, and subscribes the height record to the hero's top point: every HeroTopPoint raises
// and saves the record when it is higher, then announces HeroMaxHeight (0, record, 0).
#include "gameplay/PlayerHeroBuffHelper.h"
#include "gameplay/PlayerHeroCreatorHelper.h"
#include "gameplay/PlayerHeroUpgradeHelper.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/ServiceComponent.h"

#include <cstdint>
#include <string>

namespace gobble {

class HeroComponent : public platform::ServiceComponent {
 public:
  void Init();
  void Shutdown() override;

  bool GetIsCreatedPlayer() const { return creatorHelper.IsCreatedPlayer(); }
  const std::string& GetPlayerName() const { return creatorHelper.PlayerName(); }
  int32_t GetPlayerGender() const { return creatorHelper.PlayerGender(); }
  void SetIsCreatedPlayer(bool value) { creatorHelper.SetIsCreatedPlayer(value); }
  void SetPlayerName(const std::string& value) { creatorHelper.SetPlayerName(value); }
  void SetPlayerGender(int32_t value) { creatorHelper.SetPlayerGender(value); }
  void InitIsCreatedPlayer(bool value) { creatorHelper.InitIsCreatedPlayer(value); }
  void InitPlayerName(std::string value) { creatorHelper.InitPlayerName(std::move(value)); }
  void InitPlayerGender(int32_t value) { creatorHelper.InitPlayerGender(value); }

  int32_t GetLvEatSecond() const { return upgradeHelper.LvEatAnimationSecond(); }
  int32_t GetLvEarning() const { return upgradeHelper.LvEarning(); }
  int32_t GetLvOfflineIncome() const { return upgradeHelper.LvOfflineIncome(); }
  int32_t GetLvMaxKcal() const { return upgradeHelper.LvMaxKcal(); }
  void InitLvEatAnimationSecond(int32_t value) { upgradeHelper.InitLvEatAnimationSecond(value); }
  void InitLvEarning(int32_t value) { upgradeHelper.InitLvEarning(value); }
  void InitLvOfflineIncome(int32_t value) { upgradeHelper.InitLvOfflineIncome(value); }
  void InitLvMaxKcal(int32_t value) { upgradeHelper.InitLvMaxKcal(value); }

  // Raise the track by one level unless it is at the top level.
  void AddLvEatSecond();
  void AddLvEarning();
  void AddLvOfflineIncome();
  void AddLvMaxKcal();

  int64_t GetCoinValue(int32_t id) const { return upgradeHelper.GetCoinValue(id); }
  float GetEatAnimationSecond(int32_t id) const { return upgradeHelper.GetEatAnimationSecond(id); }
  // The earning multiplier, doubled while the double-kcal buff is on.
  float GetEarning(int32_t id) const;
  float GetEarningNoBuff(int32_t id) const { return upgradeHelper.GetEarning(id); }
  float GetOfflineIncome(int32_t id) const { return upgradeHelper.GetOfflineIncome(id); }
  int64_t GetMaxKcal(int32_t id) const { return upgradeHelper.GetMaxKcal(id); }
  int32_t GetEnemyRandomEatSecondLevel() const {
    return upgradeHelper.GetEnemyRandomEatSecondLevel();
  }
  // How many of the eating-speed, earning and capacity tracks the coins can raise now (0..3);
  // offline income is not counted.
  int32_t GetCouldUpgradeCount() const;

  bool GetBuffAutoClick() const { return buffHelper.IsAutoClick(); }
  void SetBuffAutoClick(bool on) { buffHelper.SetAutoClick(on); }
  bool GetBuffBothHand() const { return buffHelper.IsBothHand(); }
  void SetBuffBothHand(bool on) { buffHelper.SetBothHand(on); }
  bool GetBuffDoubleKcal() const { return buffHelper.IsDoubleKcal(); }
  void SetBuffDoubleKcal(bool on) { buffHelper.SetDoubleKcal(on); }

  float GetMaxHeight() const { return maxHeight; }
  void InitMaxHeight(float value) { maxHeight = value; }
  // Writes "Setting.MaxHeight" and saves the store.
  void SaveMaxHeight();

  const PlayerHeroUpgradeHelper& UpgradeHelper() const { return upgradeHelper; }
  PlayerHeroUpgradeHelper& UpgradeHelper() { return upgradeHelper; }

 private:
  void OnHeroTopPoint(const void* sender, const platform::GameEventArgs& e);

  PlayerHeroCreatorHelper creatorHelper;
  PlayerHeroUpgradeHelper upgradeHelper;
  PlayerHeroBuffHelper buffHelper;
  float maxHeight = 2.0f;
  platform::EventSubscriptions subscriptions;
};

}  // namespace gobble
