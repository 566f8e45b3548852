#include "gameplay/FoodComponent.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "platform/engine/Log.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/SettingsStore.h"

#include <string>

namespace gobble {

namespace {
using TableLoaded = platform::LoadDataTableSuccessEventArgs;
}

void FoodComponent::Start() {
  platform::EventPool* events = GameEntry::Event();
  if (events == nullptr || subscribedTo != nullptr) return;
  events->Subscribe(TableLoaded::EventId(), this, &FoodComponent::OnLoadDataTableSuccess);
  subscribedTo = events;
}

void FoodComponent::Shutdown() {
  Unsubscribe();
  completion.Cancel();
}

void FoodComponent::Unsubscribe() {
  if (subscribedTo == nullptr) return;
  subscribedTo->Unsubscribe(TableLoaded::EventId(), this, &FoodComponent::OnLoadDataTableSuccess);
  subscribedTo = nullptr;
}

void FoodComponent::InitFoodLockInfoId(std::vector<int32_t> list) {
  foodLockInfoGroup = std::move(list);
  completion = CompleteFoodLockInfo();
}

platform::Task<> FoodComponent::CompleteFoodLockInfo() {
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
  SaveFoodLockInfo();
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
  if (args.dataTableAssetName.find("/Food.txt") == std::string::npos) return;
  dtFood = GameEntry::DataTable()->GetDataTable<DRFood>();
  Unsubscribe();
}

}  // namespace gobble
