#pragma once
// The player's current (shown) level and the per-level start and failure counts.
//
// The level persists as "Setting.GameLevel" and the counts as the integer lists
// "Setting.LevelStartCountDic" / "Setting.LevelFailedCountDic" (entry i - 1 counts level i).
// On its start hook the component subscribes to data-table loads; when the Level table
// ("/Level.txt") has loaded it keeps the table, takes its row count as WholeResLevel, pads
// both count lists with 0 up to that many entries, writes both lists and unsubscribes.
//
// Level-to-row rule: level n uses row n mod WholeResLevel, 0 meaning the last row, so levels past
// the table start again from row 1. Counting a start or a failure for a level past its list
// first pads the list with 0, at most 1000 entries a call; a level further out than that is
// not counted (Warning). Reading a count past the list gives 0.
#include "core/datatable/DRLevel.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/ServiceComponent.h"

#include <cstdint>
#include <string>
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

  // Rules on the current level.
  bool IsTutorialsLevel() const { return showPlayerLevel == 1; }
  bool IsForceLuckyDrawLevel() const { return showPlayerLevel == 1; }
  bool IsNoBuyFunctionLevel() const { return showPlayerLevel < 5; }
  bool IsNewSkinLevel() const { return showPlayerLevel % 3 == 0; }
  bool IsDesignedLevel() const { return showPlayerLevel <= wholeResLevel; }
  int32_t GetCurrentThemeIndex() const { return 0; }

  // The Level row of the current level, and that row + 70000.
  int32_t GetRealResDataLevel() const;
  int32_t GetRealResDataLevelTypeId() const { return GetRealResDataLevel() + 70000; }
  // The row's LevelSceneName ("" before the table has loaded).
  std::string GetCurrentLevelSceneName() const;
  // A designed level's LevelEntityId split at "_" (unparsable parts skipped with a Warning);
  // empty beyond the table.
  std::vector<int32_t> GetLevelEntityId() const;

  void AddLevel() { SetShowLevel(showPlayerLevel + 1); }
  // Writes the next level without moving to it.
  void SaveNextLevel();
  void AddLevelStartCountDic();
  void AddLevelFailedCountDic();
  int32_t GetLevelStartCount(int32_t level) const;
  int32_t GetLevelFailedCount(int32_t level) const;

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
  const DRLevel* CurrentRow() const;

  int32_t showPlayerLevel = 1;
  int32_t wholeResLevel = 1;
  platform::DataTable<DRLevel> dtLevels;
  std::vector<int32_t> levelStartCountGroup;
  std::vector<int32_t> levelFailedCountGroup;
  platform::EventSubscriptions subscriptions;
};

}  // namespace gobble
