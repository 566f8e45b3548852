#include "gameplay/RoleComponent.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "platform/engine/Log.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/SettingsStore.h"

#include <limits>
#include <string>

namespace gobble {

namespace {
using TableLoaded = platform::LoadDataTableSuccessEventArgs;

// The lock entry a role starts with: minus its ad count for an ad role, else 0 (locked).
int32_t InitialLockEntry(const DRRole& row) {
  if (row.Value() >= 0) return 0;
  // The list holds 32-bit entries; an ad count beyond that range is not a real row, and is
  // held at the range's end rather than wrapped into a positive ("unlocked") value.
  constexpr int64_t lowest = std::numeric_limits<int32_t>::min() + 1;
  return static_cast<int32_t>(row.Value() < lowest ? lowest : row.Value());
}
}  // namespace

void RoleComponent::Start() {
  platform::EventPool* events = GameEntry::Event();
  if (events == nullptr || subscribedTo != nullptr) return;
  events->Subscribe(TableLoaded::EventId(), this, &RoleComponent::OnLoadDataTableSuccess);
  subscribedTo = events;
}

void RoleComponent::Shutdown() {
  Unsubscribe();
  completion.Cancel();
}

void RoleComponent::Unsubscribe() {
  if (subscribedTo == nullptr) return;
  subscribedTo->Unsubscribe(TableLoaded::EventId(), this, &RoleComponent::OnLoadDataTableSuccess);
  subscribedTo = nullptr;
}

void RoleComponent::InitRoleLockInfoId(std::vector<int32_t> list) {
  roleLockInfoGroup = std::move(list);
  completion = CompleteRoleLockInfo();
}

platform::Task<> RoleComponent::CompleteRoleLockInfo() {
  for (int waited = 0; !dtRole.Valid(); ++waited) {
    if (waited >= kMaxTableWaitFrames) {
      platform::Log::Warning(
          "The Role table did not load within {} frames; the role lock list keeps its {} "
          "stored entries.",
          kMaxTableWaitFrames, roleLockInfoGroup.size());
      co_return;
    }
    co_await platform::NextFrame();
  }
  // Roles follow table order: row i (0-based) is role id i + 1.
  const std::vector<const DRRole*> rows = dtRole.GetAllDataRows();
  for (size_t i = roleLockInfoGroup.size(); i < rows.size(); ++i)
    roleLockInfoGroup.push_back(InitialLockEntry(*rows[i]));
  SaveRoleLockInfo();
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
  dtRole = GameEntry::DataTable()->GetDataTable<DRRole>();
  Unsubscribe();
}

}  // namespace gobble
