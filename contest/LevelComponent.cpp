/*
 * Keeps the player's level and its start and failure counts, and maps the level to a row of the
 * Level table. Until the table arrives through the load event, row lookups give nothing and the
 * row count stands at 1. Changes to the level or the counts are written to the settings store and
 * saved at once. Levels past the table reuse its rows for the scene name but get no entity ids.
 */
#include "contest/LevelComponent.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "platform/engine/Log.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/SettingsStore.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace gobble {

namespace {
using TableLoaded = platform::LoadDataTableSuccessEventArgs;

// Bounds how much one call can grow a list, so a very large level number cannot cause a huge
// allocation.
constexpr size_t kMaxPadPerCall = 1000;

// Adds one to the entry of `level`, padding the list with 0 first (at most kMaxPadPerCall
// entries). False when the level lies further out than one call may pad.
bool CountLevel(std::vector<int32_t>& list, int32_t level) {
  if (level < 1) return false;
  const size_t wanted = static_cast<size_t>(level);
  // With 50 entries and level 1200, this call pads to 1050 and returns false; the padding stays,
  // so the next call reaches 1200 and counts.
  if (list.size() < wanted) list.resize(std::min(wanted, list.size() + kMaxPadPerCall), 0);
  if (list.size() < wanted) return false;
  ++list[wanted - 1];
  return true;
}

// Levels count from 1 and entries from 0, hence the shift. Level 0, negative levels and levels
// past the list read as 0 instead of indexing out of range.
int32_t CountOf(const std::vector<int32_t>& list, int32_t level) {
  if (level < 1 || static_cast<size_t>(level) > list.size()) return 0;
  return list[static_cast<size_t>(level - 1)];
}
}  // namespace

void LevelComponent::Start() {
  platform::EventPool* events = GameEntry::Event();
  if (events == nullptr || !subscriptions.Empty()) return;
  subscriptions.Listen(*events, TableLoaded::EventId(), this,
                       &LevelComponent::OnLoadDataTableSuccess);
}

void LevelComponent::Shutdown() {
  subscriptions.Reset();
}

void LevelComponent::SetShowLevel(int32_t level) {
  showPlayerLevel = level;
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetInt(Constant::Setting::GameLevel, showPlayerLevel);
  setting->Save();
}

int32_t LevelComponent::GetRealResDataLevel() const {
  // Also keeps the modulo below from dividing by zero when the table loaded with no rows.
  if (wholeResLevel <= 0) return 1;
  // With 30 rows, level 31 gives 1 and uses row 1, while level 60 gives 0, which stands for row
  // 30.
  const int32_t row = showPlayerLevel % wholeResLevel;
  return row == 0 ? wholeResLevel : row;
}

// Returns nullptr in two cases: silently before the table has loaded, and with a Warning when the
// loaded table lacks the row. Callers must check for it.
const DRLevel* LevelComponent::CurrentRow() const {
  if (!dtLevels.Valid()) return nullptr;
  const DRLevel* row = dtLevels.GetDataRow(GetRealResDataLevel());
  if (row == nullptr)
    platform::Log::Warning("The Level table has no row {}.", GetRealResDataLevel());
  return row;
}

std::string LevelComponent::GetCurrentLevelSceneName() const {
  const DRLevel* row = CurrentRow();
  return row != nullptr ? row->LevelSceneName() : std::string();
}

std::vector<int32_t> LevelComponent::GetLevelEntityId() const {
  std::vector<int32_t> ids;
  // The test uses the level itself, not its wrapped row: with 30 rows, level 31 shares the scene
  // of row 1 but returns no ids.
  const DRLevel* row = IsDesignedLevel() ? CurrentRow() : nullptr;
  if (row == nullptr) return ids;
  std::string_view text = row->LevelEntityId();
  while (!text.empty()) {
    const size_t cut = text.find('_');
    const std::string_view part = text.substr(0, cut);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Both tests are needed: from_chars accepts the leading digits of "12a" and stops at the
    // letter, so only the end check rejects it. An empty part, as in "1__2", fails with an error.
    if (error == std::errc() && end == part.data() + part.size()) {
      ids.push_back(value);
    } else {
      platform::Log::Warning("Level entity id '{}' of level {} is not a number.", part,
                             showPlayerLevel);
    }
    // Without a further "_" this was the last part. After a trailing one, as in "10_", the
    // remaining text is empty and the loop ends without a Warning.
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return ids;
}

void LevelComponent::SaveNextLevel() {
  platform::SettingsStore* setting = GameEntry::Setting();
  // The member showPlayerLevel stays as it is, so rules and counts still refer to the level being
  // shown.
  setting->SetInt(Constant::Setting::GameLevel, showPlayerLevel + 1);
  setting->Save();
}

void LevelComponent::AddLevelStartCountDic() {
  if (!CountLevel(levelStartCountGroup, showPlayerLevel)) {
    platform::Log::Warning("Level {} is too far past the start counts to be counted.",
                           showPlayerLevel);
    return;
  }
  SaveLevelStartCountDic();
}

void LevelComponent::AddLevelFailedCountDic() {
  if (!CountLevel(levelFailedCountGroup, showPlayerLevel)) {
    platform::Log::Warning("Level {} is too far past the failure counts to be counted.",
                           showPlayerLevel);
    return;
  }
  SaveLevelFailedCountDic();
}

int32_t LevelComponent::GetLevelStartCount(int32_t level) const {
  return CountOf(levelStartCountGroup, level);
}

int32_t LevelComponent::GetLevelFailedCount(int32_t level) const {
  return CountOf(levelFailedCountGroup, level);
}

void LevelComponent::SaveLevelStartCountDic() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetObject(Constant::Setting::LevelStartCountDic, levelStartCountGroup);
  setting->Save();
}

void LevelComponent::SaveLevelFailedCountDic() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetObject(Constant::Setting::LevelFailedCountDic, levelFailedCountGroup);
  setting->Save();
}

void LevelComponent::OnLoadDataTableSuccess(const void* /*sender*/,
                                            const platform::GameEventArgs& e) {
  const auto& args = static_cast<const TableLoaded&>(e);
  // The event fires for other tables too; the cast above relies on this handler being subscribed
  // to this event id alone.
  if (args.dataTableAssetName.find("/Level.txt") == std::string::npos) return;
  dtLevels = GameEntry::DataTable()->GetDataTable<DRLevel>();
  const size_t rows = dtLevels.Count();
  wholeResLevel = static_cast<int32_t>(rows);
  // The lists only grow here: counts already kept for levels past the table's last row must not be
  // cut off.
  if (levelStartCountGroup.size() < rows) levelStartCountGroup.resize(rows, 0);
  if (levelFailedCountGroup.size() < rows) levelFailedCountGroup.resize(rows, 0);
  SaveLevelStartCountDic();
  SaveLevelFailedCountDic();
  // One load is enough. Dropping the subscription means later table loads no longer reach this
  // component.
  subscriptions.Reset();
}

}  // namespace gobble
