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
//
// The catalogue queries read the table by id; ids run from 1 to the number of rows and the lock
// list must be complete before the lock queries are used. An id without a row reads as an
// empty name, 0 kcal and price, after a Warning.
#include "core/datatable/DRFood.h"
#include "platform/engine/Task.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/ServiceComponent.h"

#include <cstdint>
#include <string>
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

  // Table columns of food `id`.
  std::string GetName(int32_t id) const;
  std::string GetIcon(int32_t id) const;
  int64_t GetKcal(int32_t id) const;
  int64_t GetCoinValue(int32_t id) const;
  int32_t GetEntityId(int32_t id) const;
  int32_t GetMaxScale(int32_t id) const;
  int32_t GetAllCount() const { return static_cast<int32_t>(drFoodGroup.size()); }

  int32_t GetAllUnlockCount() const;
  bool IsLocked(int32_t id) const;
  // The highest unlocked id, 0 if none.
  int32_t GetMaxUnlockId() const;
  // The food the next-food button offers: from the top down to 2, the first locked food whose
  // lower neighbour is unlocked; else the length of the lock list.
  int32_t GetTargetUnlockFoodId() const;
  bool IsUnlockLastFood() const;
  // 1 unlocked; 2 locked and buyable now (a gap below the highest unlocked food, or the next
  // one); 3 locked and out of reach.
  int32_t GetLockedStateId(int32_t id) const;
  // A uniformly random food within two of the current one, inside the table.
  int32_t GetEnemyRandomFoodId() const;
  // Unlocks `id`, makes it current, announces FoodUnlock and saves both keys. Neither checks
  // nor takes the price: that is the caller's.
  void UnlockFood(int32_t id);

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

  const DRFood* Row(int32_t id) const;

  platform::DataTable<DRFood> dtFood;
  std::vector<const DRFood*> drFoodGroup;
  int32_t currentFoodId = 1;
  std::vector<int32_t> foodLockInfoGroup;
  platform::Task<> completion;
  platform::EventSubscriptions subscriptions;
};

}  // namespace gobble
