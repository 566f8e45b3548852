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

void LevelComponent::Start() {
  platform::EventPool* events = GameEntry::Event();
  if (events == nullptr || subscribedTo != nullptr) return;
  events->Subscribe(TableLoaded::EventId(), this, &LevelComponent::OnLoadDataTableSuccess);
  subscribedTo = events;
}

void LevelComponent::Shutdown() {
  Unsubscribe();
}

void LevelComponent::Unsubscribe() {
  if (subscribedTo == nullptr) return;
  subscribedTo->Unsubscribe(TableLoaded::EventId(), this, &LevelComponent::OnLoadDataTableSuccess);
  subscribedTo = nullptr;
}

void LevelComponent::SetShowLevel(int32_t level) {
  showPlayerLevel = level;
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetInt(Constant::Setting::GameLevel, showPlayerLevel);
  setting->Save();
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
  if (args.dataTableAssetName.find("/Level.txt") == std::string::npos) return;
  dtLevels = GameEntry::DataTable()->GetDataTable<DRLevel>();
  const size_t rows = dtLevels.Count();
  wholeResLevel = static_cast<int32_t>(rows);
  if (levelStartCountGroup.size() < rows) levelStartCountGroup.resize(rows, 0);
  if (levelFailedCountGroup.size() < rows) levelFailedCountGroup.resize(rows, 0);
  SaveLevelStartCountDic();
  SaveLevelFailedCountDic();
  Unsubscribe();
}

}  // namespace gobble
