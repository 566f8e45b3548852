#pragma once
// The four upgrade levels (eating speed, earning, offline income, capacity), each from 1, and
// the Upgrade table they read their values from: the row whose id is a track's level gives its
// value, and the number of rows is the top level of every track.
//
// The Init operations only assign (launch). The level setters store, save and announce: a
// level that changes fires Upgrade twice with this helper as sender, first plain, then with the
// track number (1 eating speed, 2 earning, 3 offline income, 4 capacity); setting the current
// value does nothing. Init subscribes to data-table loads; when the Upgrade table
// ("/Upgrade.txt") has loaded it keeps the table and unsubscribes.
//
// A level past the last row (a save from a longer table) reads the last row's values; before
// the table has loaded every value getter returns 0 after a Warning.
#include "core/datatable/DRUpgrade.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EventPool.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gobble {

class PlayerHeroUpgradeHelper {
 public:
  // The track numbers the second Upgrade event carries.
  enum Track : int32_t { EatSecond = 1, Earning = 2, OfflineIncome = 3, MaxKcal = 4 };

  PlayerHeroUpgradeHelper() = default;
  PlayerHeroUpgradeHelper(const PlayerHeroUpgradeHelper&) = delete;
  PlayerHeroUpgradeHelper& operator=(const PlayerHeroUpgradeHelper&) = delete;

  void Init();
  // Drops the subscription if the table never came (the game shutting down).
  void Shutdown();

  int32_t LvEatAnimationSecond() const { return lvEatAnimationSecond; }
  int32_t LvEarning() const { return lvEarning; }
  int32_t LvOfflineIncome() const { return lvOfflineIncome; }
  int32_t LvMaxKcal() const { return lvMaxKcal; }
  void SetLvEatAnimationSecond(int32_t value);
  void SetLvEarning(int32_t value);
  void SetLvOfflineIncome(int32_t value);
  void SetLvMaxKcal(int32_t value);

  void InitLvEatAnimationSecond(int32_t value) { lvEatAnimationSecond = value; }
  void InitLvEarning(int32_t value) { lvEarning = value; }
  void InitLvOfflineIncome(int32_t value) { lvOfflineIncome = value; }
  void InitLvMaxKcal(int32_t value) { lvMaxKcal = value; }

  // Level >= the number of rows.
  bool IsMaxLvEatAnimationSecond() const { return IsTop(lvEatAnimationSecond); }
  bool IsMaxLvEarning() const { return IsTop(lvEarning); }
  bool IsMaxLvOfflineIncome() const { return IsTop(lvOfflineIncome); }
  bool IsMaxLvMaxKcal() const { return IsTop(lvMaxKcal); }

  // The values of row `id` (a level).
  int64_t GetCoinValue(int32_t id) const;
  float GetEatAnimationSecond(int32_t id) const;  // seconds of one automatic bite
  float GetEarning(int32_t id) const;             // kcal multiplier of one bite
  float GetOfflineIncome(int32_t id) const;       // kcal per minute away
  int64_t GetMaxKcal(int32_t id) const;           // capacity

  // A uniformly random eat-speed level for the contest opponent: from max(L - 2, 1) to
  // min(rows, L + 2), both ends included, L being the player's level.
  int32_t GetEnemyRandomEatSecondLevel() const;

  // True once the Upgrade table has loaded; its row count is the top level of every track.
  bool IsTableReady() const { return dtUpgrade.Valid(); }
  size_t UpgradeRowCount() const { return drUpgradeGroup.size(); }

 private:
  void OnLoadDataTableSuccess(const void* sender, const platform::GameEventArgs& e);
  bool IsTop(int32_t level) const { return level >= static_cast<int32_t>(drUpgradeGroup.size()); }
  const DRUpgrade* Row(int32_t id) const;
  void SetLevel(int32_t& level, int32_t value, const char* key, Track track);

  int32_t lvEatAnimationSecond = 1;
  int32_t lvEarning = 1;
  int32_t lvOfflineIncome = 1;
  int32_t lvMaxKcal = 1;
  platform::DataTable<DRUpgrade> dtUpgrade;
  std::vector<const DRUpgrade*> drUpgradeGroup;
  platform::EventSubscriptions subscriptions;
};

}  // namespace gobble
