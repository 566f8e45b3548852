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
// never comes leaves the list at its stored length.
//
// Unlocks: UnlockRole unlocks at once (the caller has taken the coins); each completed rewarded
// ad for an ad role steps its entry towards 0, and the last one unlocks it. An ad counted for
// a role that is not an ad role still locked is refused with a Warning: it must never unlock a
// coin role for free.
#include "core/datatable/DRRole.h"
#include "platform/engine/Task.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/ServiceComponent.h"

#include <cstdint>
#include <string>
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
  // Set and save.
  void SetCurrentRoleId(int32_t id);

  // Table columns of role `id` (0 or "" for an id without a row, after a Warning).
  int32_t GetEntityId(int32_t id) const;
  int32_t GetPkEntityId(int32_t id) const;
  int32_t GetUnlockFoodCount(int32_t id) const;
  int64_t GetValue(int32_t id) const;
  std::string GetIcon(int32_t id) const;
  std::string GetIconBg1(int32_t id) const;
  std::string GetIconBg2(int32_t id) const;
  int32_t GetAllCount() const { return static_cast<int32_t>(drRoleGroup.size()); }

  // 2 for the role in use, else its lock entry (1 unlocked, 0 locked, -k ads to go).
  int32_t GetLockedStateId(int32_t id) const;
  // The lowest ad role still locked, 0 when there is none.
  int32_t GetUnlockingRole() const;
  // A uniformly random role id from 1 to the length of the lock list, locked or not.
  int32_t GetRandomRoleId() const;
  void UnlockRole(int32_t id);
  // Counts one watched ad for `id`; true when it was the last one and the role is now unlocked
  // and in use.
  bool UnlockRoleWithAdsAndReturnSuccessState(int32_t id);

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

  const DRRole* Row(int32_t id) const;
  void SendRoleUnlock(int32_t id);
  bool InList(int32_t id) const {
    return id >= 1 && id <= static_cast<int32_t>(roleLockInfoGroup.size());
  }

  platform::DataTable<DRRole> dtRole;
  std::vector<const DRRole*> drRoleGroup;
  int32_t currentRoleId = 1;
  std::vector<int32_t> roleLockInfoGroup;
  platform::Task<> completion;
  platform::EventSubscriptions subscriptions;
};

}  // namespace gobble
