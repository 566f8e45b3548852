#pragma once
// The food catalogue's persisted state: the current food and the lock list (entry id - 1 is
// 1 for an unlocked food, 0 for a locked one), kept in "Setting.Food.CurrentId" and
// "Setting.Food.LockInfo".
//
// On its start hook the component subscribes to data-table loads and keeps the Food table
// once it has loaded ("/Food.txt"). InitFoodLockInfoId (launch) takes the stored list and
// begins its completion: a task that waits, one frame at a time and at most
// kMaxTableWaitFrames frames, for the Food table, then appends 0 until the list is as long as
// the table and saves it. A table that never comes leaves the list at its stored length.
// The catalogue queries and the unlock come with the food work.
#include "core/datatable/DRFood.h"
#include "platform/engine/Task.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/ServiceComponent.h"

#include <cstdint>
#include <vector>

namespace gobble {

class FoodComponent : public platform::ServiceComponent {
 public:
  static constexpr int kMaxTableWaitFrames = 1000;

  void Start() override;
  void Shutdown() override;

  int32_t GetCurrentFoodId() const { return currentFoodId; }
  // Set only (no save).
  void InitCurrentFoodId(int32_t id) { currentFoodId = id; }
  void SetCurrentFoodId(int32_t id) { currentFoodId = id; }

  // Takes the stored list and begins its completion (replacing any completion under way).
  void InitFoodLockInfoId(std::vector<int32_t> list);
  const std::vector<int32_t>& GetFoodLockInfo() const { return foodLockInfoGroup; }
  // True while the completion waits for the Food table.
  bool IsCompletingLockInfo() const { return completion.IsPending(); }

  // Write the key, then save the store.
  void SaveCurrentFoodId();
  void SaveFoodLockInfo();

 private:
  platform::Task<> CompleteFoodLockInfo();
  void OnLoadDataTableSuccess(const void* sender, const platform::GameEventArgs& e);
  void Unsubscribe();

  platform::DataTable<DRFood> dtFood;
  int32_t currentFoodId = 1;
  std::vector<int32_t> foodLockInfoGroup;
  platform::Task<> completion;
  platform::EventPool* subscribedTo = nullptr;
};

}  // namespace gobble
