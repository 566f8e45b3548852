#include "gameplay/CoinComponent.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/SettingsStore.h"

#include <string>

namespace gobble {

void CoinComponent::SetAllCoin(int64_t tempAllCoin) {
  allCoin = tempAllCoin;
  SaveAllCoin();
  UpdateAllCoinUI();
}

void CoinComponent::SaveAllCoin() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetString(Constant::Setting::GameCoin, std::to_string(allCoin));
  setting->Save();
}

void CoinComponent::UpdateAllCoinUI() {
  FireCustom(*GameEntry::Event(), this, CustomEventId::Coin, allCoin);
}

}  // namespace gobble
