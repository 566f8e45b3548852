#pragma once
// The four upgrade levels (eating speed, earning, offline income, capacity), each from 1, and
// the Upgrade table they read their values from. The Init operations only assign (launch).
// Init subscribes to data-table loads; when the Upgrade table ("/Upgrade.txt") has loaded it
// keeps the table and unsubscribes. The raising of levels and the derived values come with
// the upgrade work.
#include "core/datatable/DRUpgrade.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EventPool.h"

#include <cstddef>
#include <cstdint>

namespace gobble {

class PlayerHeroUpgradeHelper {
 public:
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

  void InitLvEatAnimationSecond(int32_t value) { lvEatAnimationSecond = value; }
  void InitLvEarning(int32_t value) { lvEarning = value; }
  void InitLvOfflineIncome(int32_t value) { lvOfflineIncome = value; }
  void InitLvMaxKcal(int32_t value) { lvMaxKcal = value; }

  // True once the Upgrade table has loaded; its row count is the top level of every track.
  bool IsTableReady() const { return dtUpgrade.Valid(); }
  size_t UpgradeRowCount() const { return dtUpgrade.Count(); }

 private:
  void OnLoadDataTableSuccess(const void* sender, const platform::GameEventArgs& e);

  int32_t lvEatAnimationSecond = 1;
  int32_t lvEarning = 1;
  int32_t lvOfflineIncome = 1;
  int32_t lvMaxKcal = 1;
  platform::DataTable<DRUpgrade> dtUpgrade;
  platform::EventPool* subscribedTo = nullptr;
};

}  // namespace gobble
