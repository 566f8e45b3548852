/*
 * Keeps the upgrade levels and turns a level into its value through the Upgrade table. Init waits
 * for the table's load event, whose handler stores the table and its row list and then
 * unsubscribes. The public setters share SetLevel, which stores, saves, announces and plays the
 * sound; the value getters share Row, which picks the table row or gives null. Levels can be
 * assigned before the table is there, but values need it.
 */
#include "gameplay/PlayerHeroUpgradeHelper.h"

#include "core/GameEntry.h"
#include "core/SoundExtension.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/SettingsStore.h"
#include "platform/framework/SoundManager.h"

#include <algorithm>

namespace gobble {

namespace {
using TableLoaded = platform::LoadDataTableSuccessEventArgs;
}

void PlayerHeroUpgradeHelper::Init() {
  platform::EventPool* events = GameEntry::Event();
  if (events == nullptr || !subscriptions.Empty()) return;
  subscriptions.Listen(*events, TableLoaded::EventId(), this,
                       &PlayerHeroUpgradeHelper::OnLoadDataTableSuccess);
}

void PlayerHeroUpgradeHelper::Shutdown() {
  subscriptions.Reset();
}

void PlayerHeroUpgradeHelper::OnLoadDataTableSuccess(const void* /*sender*/,
                                                     const platform::GameEventArgs& e) {
  const auto& args = static_cast<const TableLoaded&>(e);
  // The match works for a table in whatever folder, and the leading slash keeps out longer names:
  // "Data/Upgrade.txt" passes, "Data/HeroUpgrade.txt" does not.
  if (args.dataTableAssetName.find("/Upgrade.txt") == std::string::npos) return;
  dtUpgrade = GameEntry::DataTable()->GetDataTable<DRUpgrade>();
  drUpgradeGroup = dtUpgrade.GetAllDataRows();
  Shutdown();
}

void PlayerHeroUpgradeHelper::SetLvEatAnimationSecond(int32_t value) {
  SetLevel(lvEatAnimationSecond, value, Constant::Setting::LvEatAnimationSecond, EatSecond);
}
void PlayerHeroUpgradeHelper::SetLvEarning(int32_t value) {
  SetLevel(lvEarning, value, Constant::Setting::LvEarning, Earning);
}
void PlayerHeroUpgradeHelper::SetLvOfflineIncome(int32_t value) {
  SetLevel(lvOfflineIncome, value, Constant::Setting::LvOfflineIncome, OfflineIncome);
}
void PlayerHeroUpgradeHelper::SetLvMaxKcal(int32_t value) {
  SetLevel(lvMaxKcal, value, Constant::Setting::LvMaxKcal, MaxKcal);
}

// The level is a reference to one of the level fields, so key and track must belong to that same
// field. The value is stored as given; the limit to existing rows is applied only on reading, in
// Row.
void PlayerHeroUpgradeHelper::SetLevel(int32_t& level, int32_t value, const char* key,
                                       Track track) {
  if (level == value) return;
  // Compared before the level is overwritten. Going from 3 to 4 plays the buy sound; going from 4
  // to 1 is saved and announced in silence.
  const bool bought = value > level;
  level = value;
  // Saving comes before the events, so handlers find the new level in both the field and the
  // store.
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetInt(key, level);
  setting->Save();
  platform::EventPool& events = *GameEntry::Event();
  FireCustom(events, this, CustomEventId::Upgrade);
  FireCustom(events, this, CustomEventId::Upgrade, IntVariable(track));
  if (platform::SoundManager* sound = GameEntry::Sound(); sound != nullptr && bought)
    SoundExtension::PlaySound(*sound, SoundExtension::BuySoundId);
}

const DRUpgrade* PlayerHeroUpgradeHelper::Row(int32_t id) const {
  // This test must precede the clamp: with no rows the upper bound would be 0, below the lower
  // bound 1, which std::clamp does not allow.
  if (drUpgradeGroup.empty()) {
    platform::Log::Warning("Upgrade value of level {} asked before the Upgrade table loaded.", id);
    return nullptr;
  }
  // Rows run from id 1 to the row count; a level outside that reads the nearest end.
  const int32_t top = static_cast<int32_t>(drUpgradeGroup.size());
  // With 30 rows, level 0 reads row 1 and level 35 reads row 30.
  const DRUpgrade* row = dtUpgrade.GetDataRow(std::clamp(id, 1, top));
  if (row == nullptr) platform::Log::Warning("The Upgrade table has no row {}.", id);
  return row;
}

int64_t PlayerHeroUpgradeHelper::GetCoinValue(int32_t id) const {
  const DRUpgrade* row = Row(id);
  return row != nullptr ? row->CoinValue() : 0;
}

float PlayerHeroUpgradeHelper::GetEatAnimationSecond(int32_t id) const {
  const DRUpgrade* row = Row(id);
  // The column holds hundredths: 85 becomes 0.85.
  return row != nullptr ? static_cast<float>(row->EatAnimationSecond()) * 0.01f : 0.0f;
}

float PlayerHeroUpgradeHelper::GetEarning(int32_t id) const {
  const DRUpgrade* row = Row(id);
  // Also hundredths, so 150 becomes a multiplier of 1.5; offline income below is taken whole.
  return row != nullptr ? static_cast<float>(row->Earning()) * 0.01f : 0.0f;
}

float PlayerHeroUpgradeHelper::GetOfflineIncome(int32_t id) const {
  const DRUpgrade* row = Row(id);
  return row != nullptr ? static_cast<float>(row->OfflineIncome()) : 0.0f;
}

int64_t PlayerHeroUpgradeHelper::GetMaxKcal(int32_t id) const {
  const DRUpgrade* row = Row(id);
  return row != nullptr ? row->MaxKcal() : 0;
}

int32_t PlayerHeroUpgradeHelper::GetEnemyRandomEatSecondLevel() const {
  const int32_t rows = static_cast<int32_t>(drUpgradeGroup.size());
  const int32_t low = std::max(lvEatAnimationSecond - 2, 1);
  // With 30 rows, level 1 gives 1 to 3 and level 30 gives 28 to 30. The outer max keeps the range
  // from reversing: level 35 gives low 33 and high 30, which is raised to 33, a level Row then
  // reads as row 30. Before the table loads, level 1 gives just 1.
  const int32_t high = std::max(std::min(rows, lvEatAnimationSecond + 2), low);
  return platform::Random::Default().Range(low, high);
}

}  // namespace gobble
