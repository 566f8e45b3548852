/*
 * Holds which food is current and which are unlocked, and reconciles that stored state with the
 * Food table once the table has loaded. The load event fills dtFood and drFoodGroup; the
 * completion task polls dtFood, then lengthens and repairs the lock list and saves it. Lock
 * queries read the list, catalogue queries read the table, and UnlockFood changes both the current
 * food and the list.
 */
#include "gameplay/FoodComponent.h"

#include "contest/LevelComponent.h"
#include "core/GameEntry.h"
#include "core/MissionAnalytics.h"
#include "core/SoundExtension.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "pacing/TimeComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/SettingsStore.h"
#include "platform/framework/SoundManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace gobble {

namespace {
using TableLoaded = platform::LoadDataTableSuccessEventArgs;
}

void FoodComponent::Start() {
  platform::EventPool* events = GameEntry::Event();
  if (events == nullptr || !subscriptions.Empty()) return;
  subscriptions.Listen(*events, TableLoaded::EventId(), this,
                       &FoodComponent::OnLoadDataTableSuccess);
}

// The completion works on this component's members after each wait, so it is cancelled here along
// with the subscription.
void FoodComponent::Shutdown() {
  subscriptions.Reset();
  completion.Cancel();
}

// The list is stored first because the completion edits the member in place. The completion also
// reads currentFoodId, and with the table already loaded it does not wait, so the current food
// belongs before this call.
void FoodComponent::InitFoodLockInfoId(std::vector<int32_t> list) {
  foodLockInfoGroup = std::move(list);
  completion = CompleteFoodLockInfo();
}

// Example: current food 2, stored list 1, 0, 0 and a table of 5 rows. The list grows to 1, 0, 0,
// 0, 0, then foods 1 and 2 are unlocked, giving 1, 1, 0, 0, 0, which is saved.
platform::Task<> FoodComponent::CompleteFoodLockInfo() {
  // The table is tested before the limit, so one that arrives during the last allowed frame is
  // still used. Giving up skips the repairs and the save as well.
  for (int waited = 0; !dtFood.Valid(); ++waited) {
    if (waited >= kMaxTableWaitFrames) {
      platform::Log::Warning(
          "The Food table did not load within {} frames; the food lock list keeps its {} "
          "stored entries.",
          kMaxTableWaitFrames, foodLockInfoGroup.size());
      co_return;
    }
    co_await platform::NextFrame();
  }
  // A longer list (a table shortened by an update) stays as it is.
  if (foodLockInfoGroup.size() < dtFood.Count()) foodLockInfoGroup.resize(dtFood.Count(), 0);
  const auto count = static_cast<int32_t>(dtFood.Count());
  // An empty table must not pull the current food down to 0, which is no valid id; hence the test
  // on count.
  if (currentFoodId > count && count > 0) {
    platform::Log::Warning("The current food {} is past the Food table's {} rows; food {} is used.",
                           currentFoodId, count, count);
    currentFoodId = count;
    SaveCurrentFoodId();
  }
  // Foods unlock in catalogue order: a selected food says every food up to it was bought, even
  // when the stored list is shorter.
  const auto upTo =
      std::min(static_cast<size_t>(std::max(currentFoodId, 1)), foodLockInfoGroup.size());
  // The max above makes food 1 count as bought even for a new, empty list, and the min keeps the
  // range inside the list. Entries beyond the current food are left alone.
  if (std::count(foodLockInfoGroup.begin(),
                 foodLockInfoGroup.begin() + static_cast<std::ptrdiff_t>(upTo), 0) > 0) {
    platform::Log::Warning(
        "The food lock list locks foods up to the current food {}; they are unlocked.",
        currentFoodId);
    std::fill(foodLockInfoGroup.begin(),
              foodLockInfoGroup.begin() + static_cast<std::ptrdiff_t>(upTo), 1);
  }
  SaveFoodLockInfo();
}

// Null before the table has loaded as well as for an unknown id; the getters turn it into an empty
// text or 0. Each failed lookup logs again.
const DRFood* FoodComponent::Row(int32_t id) const {
  const DRFood* row = dtFood.Valid() ? dtFood.GetDataRow(id) : nullptr;
  if (row == nullptr) platform::Log::Warning("The Food table has no row {}.", id);
  return row;
}

std::string FoodComponent::GetName(int32_t id) const {
  const DRFood* row = Row(id);
  return row != nullptr ? row->Name() : std::string();
}
std::string FoodComponent::GetIcon(int32_t id) const {
  const DRFood* row = Row(id);
  return row != nullptr ? row->Icon() : std::string();
}
int64_t FoodComponent::GetKcal(int32_t id) const {
  const DRFood* row = Row(id);
  return row != nullptr ? row->Kcal() : 0;
}
int64_t FoodComponent::GetCoinValue(int32_t id) const {
  const DRFood* row = Row(id);
  return row != nullptr ? row->CoinValue() : 0;
}
int32_t FoodComponent::GetEntityId(int32_t id) const {
  const DRFood* row = Row(id);
  return row != nullptr ? row->EntityId() : 0;
}
int32_t FoodComponent::GetMaxScale(int32_t id) const {
  const DRFood* row = Row(id);
  return row != nullptr ? row->MaxScale() : 0;
}

int32_t FoodComponent::GetAllUnlockCount() const {
  return static_cast<int32_t>(std::count(foodLockInfoGroup.begin(), foodLockInfoGroup.end(), 1));
}

// An id outside the list counts as locked, which also covers foods the list does not reach before
// its completion.
bool FoodComponent::IsLocked(int32_t id) const {
  if (id < 1 || id > static_cast<int32_t>(foodLockInfoGroup.size())) return true;
  return foodLockInfoGroup[static_cast<size_t>(id - 1)] == 0;
}

int32_t FoodComponent::GetMaxUnlockId() const {
  for (size_t i = foodLockInfoGroup.size(); i > 0; --i)
    if (foodLockInfoGroup[i - 1] == 1) return static_cast<int32_t>(i);
  return 0;
}

// With the list 1, 0, 1, 0, 0 the answer is 4: food 5 has a locked neighbour, and the gap at 2 is
// never reached. With all five unlocked it is 5, an unlocked food, so the result alone does not
// prove there is something to buy.
int32_t FoodComponent::GetTargetUnlockFoodId() const {
  for (int32_t id = static_cast<int32_t>(foodLockInfoGroup.size()); id >= 2; --id)
    if (IsLocked(id) && !IsLocked(id - 1)) return id;
  return static_cast<int32_t>(foodLockInfoGroup.size());
}

// False until the table has loaded, since the count is 0 until then.
bool FoodComponent::IsUnlockLastFood() const {
  return GetAllCount() > 0 && !IsLocked(GetAllCount());
}

// With the list 1, 0, 1, 0, 0 the highest unlocked food is 3, so food 2 (a gap) and food 4 (the
// next) give 2, and food 5 gives 3.
int32_t FoodComponent::GetLockedStateId(int32_t id) const {
  if (!IsLocked(id)) return 1;
  const int32_t highest = GetMaxUnlockId();
  return id < highest || id == highest + 1 ? 2 : 3;
}

int32_t FoodComponent::GetEnemyRandomFoodId() const {
  const int32_t low = std::max(currentFoodId - 2, 1);
  // With 10 foods, current food 10 gives the bounds 8 and 10, and food 1 gives 1 and 3. The outer
  // max keeps high from falling below low while the count is still 0.
  const int32_t high = std::max(std::min(GetAllCount(), currentFoodId + 2), low);
  return platform::Random::Default().Range(low, high);
}

void FoodComponent::UnlockFood(int32_t id) {
  if (id < 1 || id > static_cast<int32_t>(foodLockInfoGroup.size())) {
    platform::Log::Warning("Food {} can not be unlocked: the lock list has {} entries.", id,
                           foodLockInfoGroup.size());
    return;
  }
  currentFoodId = id;
  // Read before the entry is overwritten, so that the sound plays only for a newly unlocked food.
  // The event, the saves and the analytics also happen for a food already unlocked.
  const bool wasLocked = foodLockInfoGroup[static_cast<size_t>(id - 1)] != 1;
  foodLockInfoGroup[static_cast<size_t>(id - 1)] = 1;
  // Both fields are already changed here, so a listener that queries this component sees the new
  // state.
  FireCustom(*GameEntry::Event(), this, CustomEventId::FoodUnlock, id);
  if (platform::SoundManager* sound = GameEntry::Sound(); sound != nullptr && wasLocked)
    SoundExtension::PlaySound(*sound, SoundExtension::UnlockSoundId);
  SaveCurrentFoodId();
  SaveFoodLockInfo();

  const platform::AnalyticsParams parameters{
      {"FoodId", id}, {"Level", fmt::format("{:05d}", GameEntry::Level()->ShowPlayerLevel())}};
  MissionAnalytics& sdk = *GameEntry::Analytics();
  sdk.MissionCustom("FoodUnlock", parameters);
  const int32_t openDay = GameEntry::Time()->GetOpenDay();
  // Open day 3 sends "FoodUnlock" and "FoodUnlock_D3"; from day 8 on only the plain name is sent.
  if (openDay <= 7) sdk.MissionCustom(fmt::format("FoodUnlock_D{}", openDay), parameters);
}

void FoodComponent::SaveCurrentFoodId() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetInt(Constant::Setting::FoodCurrentId, currentFoodId);
  setting->Save();
}

void FoodComponent::SaveFoodLockInfo() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetObject(Constant::Setting::FoodLockInfo, foodLockInfoGroup);
  setting->Save();
}

void FoodComponent::OnLoadDataTableSuccess(const void* /*sender*/,
                                           const platform::GameEventArgs& e) {
  const auto& args = static_cast<const TableLoaded&>(e);
  // Loads of other tables arrive here too and are told apart by asset name.
  if (args.dataTableAssetName.find("/Food.txt") == std::string::npos) return;
  dtFood = GameEntry::DataTable()->GetDataTable<DRFood>();
  drFoodGroup = dtFood.GetAllDataRows();
  // Done only once the table is kept; later table loads no longer reach this handler.
  subscriptions.Reset();
}

}  // namespace gobble
