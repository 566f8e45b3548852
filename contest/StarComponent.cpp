/*
 * Keeps the star list and its stored copy in step: InitStarGroup replaces the list, and a one-time
 * reaction to the Level table lengthens it, each ending in SaveStarGroup. Level rows count from 1
 * and list entries from 0.
 */
#include "contest/StarComponent.h"

#include "contest/LevelComponent.h"
#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/SettingsStore.h"

#include <string>

namespace gobble {

namespace {
using TableLoaded = platform::LoadDataTableSuccessEventArgs;
}

void StarComponent::Start() {
  platform::EventPool* events = GameEntry::Event();
  if (events == nullptr || !subscriptions.Empty()) return;
  subscriptions.Listen(*events, TableLoaded::EventId(), this,
                       &StarComponent::OnLoadDataTableSuccess);
}

void StarComponent::Shutdown() {
  // Unsubscribing comes first, so no table load can start a new padding task after the cancel.
  subscriptions.Reset();
  padding.Cancel();
}

void StarComponent::InitStarGroup(std::vector<int32_t> list) {
  starGroup = std::move(list);
  SaveStarGroup();
}

int32_t StarComponent::GetCurrentHaveAllStarCount() const {
  int32_t total = 0;
  // Unrated entries are skipped, not added: {3, -1, 2} gives 5, not 4.
  for (int32_t stars : starGroup)
    if (stars >= 0) total += stars;
  return total;
}

int32_t StarComponent::GetCurrentLevelStar() const {
  const int32_t row = GameEntry::Level()->GetRealResDataLevel();
  // Row 1 reads entry 0. With five entries, rows 0 and 6 both give -1, the same answer as an
  // unrated level.
  if (row < 1 || static_cast<size_t>(row) > starGroup.size()) return -1;
  return starGroup[static_cast<size_t>(row - 1)];
}

void StarComponent::SaveStarGroup() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetObject(Constant::Setting::StarGroup, starGroup);
  setting->Save();
}

void StarComponent::OnLoadDataTableSuccess(const void* /*sender*/,
                                           const platform::GameEventArgs& e) {
  const auto& args = static_cast<const TableLoaded&>(e);
  if (args.dataTableAssetName.find("Level") == std::string::npos) return;
  subscriptions.Reset();
  // Held in a member so that Shutdown can cancel the wait.
  padding = PadStarGroup();
}

platform::Task<> StarComponent::PadStarGroup() {
  // The level component hears the same notification; waiting lets it take the row count
  // first, whatever order the two handlers run in.
  co_await platform::Delay(kPadDelaySeconds);
  const int32_t levels = GameEntry::Level()->WholeResLevel();
  // Testing levels > 0 first keeps a negative count from becoming a huge size_t. The list only
  // grows: 3 entries and 5 levels append two -1 values, while a longer list stays whole.
  if (levels > 0 && starGroup.size() < static_cast<size_t>(levels))
    starGroup.resize(static_cast<size_t>(levels), -1);
  SaveStarGroup();
}

}  // namespace gobble
