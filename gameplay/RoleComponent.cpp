/*
 * Tracks which role is in use and which are unlocked, and answers lookups in the Role table. The
 * table arrives through a load event, while the stored lock list arrives through
 * InitRoleLockInfoId; a frame-by-frame task joins the two once both are there. InitCurrentRoleId
 * belongs before that task finishes, because the task is what pulls a stored id past the table
 * back into range. Both unlock paths change the list and the role in use, fire RoleUnlock when a
 * role opens, and save. List index and role id differ by one throughout.
 */
#include "gameplay/RoleComponent.h"

#include "contest/LevelComponent.h"
#include "core/GameEntry.h"
#include "core/MissionAnalytics.h"
#include "core/SoundExtension.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/SettingsStore.h"
#include "platform/framework/SoundManager.h"

#include <fmt/format.h>

#include <limits>
#include <string>

namespace gobble {

namespace {
using TableLoaded = platform::LoadDataTableSuccessEventArgs;

// The lock entry a role starts with: minus its ad count for an ad role, else 0 (locked).
int32_t InitialLockEntry(const DRRole& row) {
  // A Value of 500 starts at 0, a Value of -3 starts at -3.
  if (row.Value() >= 0) return 0;
  // The list holds 32-bit entries; an ad count beyond that range is not a real row, and is
  // held at the range's end rather than wrapped into a positive ("unlocked") value.
  constexpr int64_t lowest = std::numeric_limits<int32_t>::min() + 1;
  return static_cast<int32_t>(row.Value() < lowest ? lowest : row.Value());
}
}  // namespace

void RoleComponent::Start() {
  platform::EventPool* events = GameEntry::Event();
  if (events == nullptr || !subscriptions.Empty()) return;
  subscriptions.Listen(*events, TableLoaded::EventId(), this,
                       &RoleComponent::OnLoadDataTableSuccess);
}

void RoleComponent::Shutdown() {
  subscriptions.Reset();
  // Stops a completion still waiting for the table, so it does not go on to change and save the
  // list after shutdown.
  completion.Cancel();
}

void RoleComponent::InitRoleLockInfoId(std::vector<int32_t> list) {
  // The list must be in place before the task is made, since the task extends it and may not have
  // to wait at all.
  roleLockInfoGroup = std::move(list);
  completion = CompleteRoleLockInfo();
}

// Stored entries are kept as they are and only missing ones are added: 3 stored entries and 5 rows
// append roles 4 and 5. A list longer than the table is not shortened.
platform::Task<> RoleComponent::CompleteRoleLockInfo() {
  // A table that is already valid skips the loop, so no frame is spent waiting.
  for (int waited = 0; !dtRole.Valid(); ++waited) {
    if (waited >= kMaxTableWaitFrames) {
      platform::Log::Warning(
          "The Role table did not load within {} frames; the role lock list keeps its {} "
          "stored entries.",
          kMaxTableWaitFrames, roleLockInfoGroup.size());
      // Leaves before the append and the save, so the stored list is not rewritten.
      co_return;
    }
    co_await platform::NextFrame();
  }
  // Roles follow table order: row i (0-based) is role id i + 1.
  for (size_t i = roleLockInfoGroup.size(); i < drRoleGroup.size(); ++i)
    roleLockInfoGroup.push_back(InitialLockEntry(*drRoleGroup[i]));
  const auto count = static_cast<int32_t>(drRoleGroup.size());
  // With 10 rows, a stored role 12 becomes role 10. An empty table is excluded because it would
  // set the role to 0, which is no role id.
  if (currentRoleId > count && count > 0) {
    platform::Log::Warning("The current role {} is past the Role table's {} rows; role {} is used.",
                           currentRoleId, count, count);
    currentRoleId = count;
    SaveCurrentRoleId();
  }
  SaveRoleLockInfo();
}

const DRRole* RoleComponent::Row(int32_t id) const {
  // Validity is tested before the lookup, so a query made before the table loads ends in the same
  // warning and null as an unknown id.
  const DRRole* row = dtRole.Valid() ? dtRole.GetDataRow(id) : nullptr;
  if (row == nullptr) platform::Log::Warning("The Role table has no row {}.", id);
  return row;
}

int32_t RoleComponent::GetEntityId(int32_t id) const {
  const DRRole* row = Row(id);
  return row != nullptr ? row->EntityId() : 0;
}
int32_t RoleComponent::GetPkEntityId(int32_t id) const {
  const DRRole* row = Row(id);
  return row != nullptr ? row->PkEntityId() : 0;
}
int32_t RoleComponent::GetUnlockFoodCount(int32_t id) const {
  const DRRole* row = Row(id);
  return row != nullptr ? row->UnlockFoodCount() : 0;
}
int64_t RoleComponent::GetValue(int32_t id) const {
  const DRRole* row = Row(id);
  return row != nullptr ? row->Value() : 0;
}
std::string RoleComponent::GetIcon(int32_t id) const {
  const DRRole* row = Row(id);
  return row != nullptr ? row->Icon() : std::string();
}
std::string RoleComponent::GetIconBg1(int32_t id) const {
  const DRRole* row = Row(id);
  return row != nullptr ? row->IconBg1() : std::string();
}
std::string RoleComponent::GetIconBg2(int32_t id) const {
  const DRRole* row = Row(id);
  return row != nullptr ? row->IconBg2() : std::string();
}

// Switches roles without touching the lock list or firing an event; the id is stored as given, so
// the caller picks one that may be used.
void RoleComponent::SetCurrentRoleId(int32_t id) {
  currentRoleId = id;
  SaveCurrentRoleId();
}

int32_t RoleComponent::GetLockedStateId(int32_t id) const {
  // This test comes first, so the role in use reports 2 whatever its entry holds. An id outside
  // the list reports 0, the same as a locked coin role.
  if (id == currentRoleId) return 2;
  return InList(id) ? roleLockInfoGroup[static_cast<size_t>(id - 1)] : 0;
}

int32_t RoleComponent::GetUnlockingRole() const {
  // Only negative entries count: the list 1, 0, -2, -1 gives role 3.
  for (size_t i = 0; i < roleLockInfoGroup.size(); ++i)
    if (roleLockInfoGroup[i] < 0) return static_cast<int32_t>(i + 1);
  return 0;
}

int32_t RoleComponent::GetRandomRoleId() const {
  const int32_t count = static_cast<int32_t>(roleLockInfoGroup.size());
  // An empty list falls back to role 1, as there is no range to draw from.
  return count > 0 ? platform::Random::Default().Range(1, count) : 1;
}

void RoleComponent::SendRoleUnlock(int32_t id) {
  // The level is padded to five digits, so 7 is sent as "00007".
  GameEntry::Analytics()->MissionCustom(
      "RoleUnlock",
      {{"RoleId", id}, {"Level", fmt::format("{:05d}", GameEntry::Level()->ShowPlayerLevel())}});
}

void RoleComponent::UnlockRole(int32_t id) {
  if (!InList(id)) {
    platform::Log::Warning("Role {} can not be unlocked: the lock list has {} entries.", id,
                           roleLockInfoGroup.size());
    return;
  }
  // Role and entry are both updated before the event fires, so its handlers already see the role
  // unlocked and in use. The store is written only after they return.
  currentRoleId = id;
  // Read before the entry is overwritten. Unlocking a role that is already open still selects,
  // announces, saves and reports it, but plays no sound.
  const bool wasLocked = roleLockInfoGroup[static_cast<size_t>(id - 1)] != 1;
  roleLockInfoGroup[static_cast<size_t>(id - 1)] = 1;
  FireCustom(*GameEntry::Event(), this, CustomEventId::RoleUnlock, id);
  if (platform::SoundManager* sound = GameEntry::Sound(); sound != nullptr && wasLocked)
    SoundExtension::PlaySound(*sound, SoundExtension::UnlockSoundId);
  SaveCurrentRoleId();
  SaveRoleLockInfo();
  SendRoleUnlock(id);
}

bool RoleComponent::UnlockRoleWithAdsAndReturnSuccessState(int32_t id) {
  // InList is tested first because it guards the index. Entries of 0 and 1 are refused, leaving
  // only ad roles with ads to go.
  if (!InList(id) || roleLockInfoGroup[static_cast<size_t>(id - 1)] >= 0) {
    platform::Log::Warning("Role {} is not an ad role still to unlock; the ad is not counted.", id);
    return false;
  }
  int32_t& entry = roleLockInfoGroup[static_cast<size_t>(id - 1)];
  // Read before the step. From -3, two ads give -2 and -1 and return false; the third finds -1 and
  // returns true.
  const bool last = entry == -1;
  entry += 1;
  if (last) {
    currentRoleId = id;
    // The step has just brought the entry to 0, which would read as a locked coin role, so it is
    // replaced by 1.
    entry = 1;
    FireCustom(*GameEntry::Event(), this, CustomEventId::RoleUnlock, id);
    SendRoleUnlock(id);
  }
  // Saved after every counted ad, not just the last, so that partial progress survives a restart.
  SaveCurrentRoleId();
  SaveRoleLockInfo();
  return last;
}

void RoleComponent::SaveCurrentRoleId() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetInt(Constant::Setting::RoleCurrentId, currentRoleId);
  setting->Save();
}

void RoleComponent::SaveRoleLockInfo() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetObject(Constant::Setting::RoleLockInfo, roleLockInfoGroup);
  setting->Save();
}

void RoleComponent::OnLoadDataTableSuccess(const void* /*sender*/,
                                           const platform::GameEventArgs& e) {
  const auto& args = static_cast<const TableLoaded&>(e);
  if (args.dataTableAssetName.find("/Role.txt") == std::string::npos) return;
  // The waiting completion polls dtRole. Handle and row list are set in one go, without a
  // suspension between them, so it finds the rows filled when it resumes.
  dtRole = GameEntry::DataTable()->GetDataTable<DRRole>();
  drRoleGroup = dtRole.GetAllDataRows();
  subscriptions.Reset();
}

}  // namespace gobble
