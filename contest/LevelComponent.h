#pragma once
// The player's current (shown) level and the per-level start and failure counts.
//
// The level persists as "Setting.GameLevel" and the counts as the integer lists
// "Setting.LevelStartCountDic" / "Setting.LevelFailedCountDic" (entry i - 1 counts level i).
// On its start hook the component subscribes to data-table loads; when the Level table
// ("/Level.txt") has loaded it keeps the table, takes its row count as WholeResLevel, pads
// both count lists with 0 up to that many entries, writes both lists and unsubscribes.
// The level rules, the counting and the level-to-row mapping come with the level work.
#include "core/datatable/DRLevel.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/ServiceComponent.h"

#include <cstdint>
#include <vector>

namespace gobble {

class LevelComponent : public platform::ServiceComponent {
 public:
  void Start() override;
  void Shutdown() override;

  int32_t ShowPlayerLevel() const { return showPlayerLevel; }
  // The number of rows of the Level table; 1 until the table has loaded.
  int32_t WholeResLevel() const { return wholeResLevel; }

  // Sets the current level, writes "Setting.GameLevel" and saves.
  void SetShowLevel(int32_t level);

  // Take the lists loaded at launch (assign only).
  void InitLevelStartCountDic(std::vector<int32_t> list) { levelStartCountGroup = std::move(list); }
  void InitLevelFailedCountDic(std::vector<int32_t> list) {
    levelFailedCountGroup = std::move(list);
  }
  const std::vector<int32_t>& GetLevelStartCountGroup() const { return levelStartCountGroup; }
  const std::vector<int32_t>& GetLevelFailedCountGroup() const { return levelFailedCountGroup; }

  // Write the list, then save the store.
  void SaveLevelStartCountDic();
  void SaveLevelFailedCountDic();

 private:
  void OnLoadDataTableSuccess(const void* sender, const platform::GameEventArgs& e);
  void Unsubscribe();

  int32_t showPlayerLevel = 1;
  int32_t wholeResLevel = 1;
  platform::DataTable<DRLevel> dtLevels;
  std::vector<int32_t> levelStartCountGroup;
  std::vector<int32_t> levelFailedCountGroup;
  platform::EventPool* subscribedTo = nullptr;
};

}  // namespace gobble
