#pragma once
// The role catalogue's persisted state: the role in use and the lock list (entry id - 1 is 1
// for an unlocked role, 0 for a locked coin role, -k for an ad role with k ads still to
// watch), kept in "Setting.Role.CurrentId" and "Setting.Role.LockInfo".
//
// On its start hook the component subscribes to data-table loads and keeps the Role table
// once it has loaded ("/Role.txt"). InitRoleLockInfoId (launch) takes the stored list and
// begins its completion: a task that waits, one frame at a time and at most
// kMaxTableWaitFrames frames, for the Role table, then appends for every role beyond the
// list its initial entry (its Value when negative, else 0) and saves the list. A table that
// never comes leaves the list at its stored length. The unlocks come with the roles work.
#include "core/datatable/DRRole.h"
#include "platform/engine/Task.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/ServiceComponent.h"

#include <cstdint>
#include <vector>

namespace gobble {

class RoleComponent : public platform::ServiceComponent {
 public:
  static constexpr int kMaxTableWaitFrames = 1000;

  void Start() override;
  void Shutdown() override;

  int32_t GetCurrentRoleId() const { return currentRoleId; }
  // Set only (launch).
  void InitCurrentRoleId(int32_t id) { currentRoleId = id; }

  // Takes the stored list and begins its completion (replacing any completion under way).
  void InitRoleLockInfoId(std::vector<int32_t> list);
  const std::vector<int32_t>& GetRoleLockInfo() const { return roleLockInfoGroup; }
  // True while the completion waits for the Role table.
  bool IsCompletingLockInfo() const { return completion.IsPending(); }

  // Write the key, then save the store.
  void SaveCurrentRoleId();
  void SaveRoleLockInfo();

 private:
  platform::Task<> CompleteRoleLockInfo();
  void OnLoadDataTableSuccess(const void* sender, const platform::GameEventArgs& e);
  void Unsubscribe();

  platform::DataTable<DRRole> dtRole;
  int32_t currentRoleId = 1;
  std::vector<int32_t> roleLockInfoGroup;
  platform::Task<> completion;
  platform::EventPool* subscribedTo = nullptr;
};

}  // namespace gobble
