#include "gameplay/PlayerHeroUpgradeHelper.h"

#include "core/GameEntry.h"
#include "platform/framework/FrameworkEvents.h"

namespace gobble {

namespace {
using TableLoaded = platform::LoadDataTableSuccessEventArgs;
}

void PlayerHeroUpgradeHelper::Init() {
  platform::EventPool* events = GameEntry::Event();
  if (events == nullptr || subscribedTo != nullptr) return;
  events->Subscribe(TableLoaded::EventId(), this, &PlayerHeroUpgradeHelper::OnLoadDataTableSuccess);
  subscribedTo = events;
}

void PlayerHeroUpgradeHelper::Shutdown() {
  if (subscribedTo == nullptr) return;
  subscribedTo->Unsubscribe(TableLoaded::EventId(), this,
                            &PlayerHeroUpgradeHelper::OnLoadDataTableSuccess);
  subscribedTo = nullptr;
}

void PlayerHeroUpgradeHelper::OnLoadDataTableSuccess(const void* /*sender*/,
                                                     const platform::GameEventArgs& e) {
  const auto& args = static_cast<const TableLoaded&>(e);
  if (args.dataTableAssetName.find("/Upgrade.txt") == std::string::npos) return;
  dtUpgrade = GameEntry::DataTable()->GetDataTable<DRUpgrade>();
  Shutdown();
}

}  // namespace gobble
