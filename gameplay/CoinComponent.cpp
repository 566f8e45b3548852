/*
 * Holds the coin balance, writes it to the settings on each change and announces it through the
 * Coin event. AddCoin and SubCoin go through SetAllCoin, which saves before it announces;
 * AddCoinAsync saves at once but leaves the announcements to CountUpBalance.
 */
#include "gameplay/CoinComponent.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "gameplay/BalanceCountUp.h"
#include "gameplay/KcalComponent.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/SettingsStore.h"

#include <string>

namespace gobble {

void CoinComponent::SetAllCoin(int64_t tempAllCoin) {
  allCoin = tempAllCoin;
  SaveAllCoin();
  UpdateAllCoinUI();
}

void CoinComponent::AddCoin(int64_t count) {
  SetAllCoin(SaturatingAdd(allCoin, count));
}

void CoinComponent::SubCoin(int64_t count) {
  SetAllCoin(SaturatingSub(allCoin, count));
}

platform::Task<> CoinComponent::AddCoinAsync(int64_t coin, int32_t frameCount,
                                             int32_t invokeFrameCount) {
  // The old balance is kept as the starting point of the count, because `allCoin` already holds
  // the full sum before the first frame is shown.
  const int64_t shown = allCoin;
  allCoin = SaturatingAdd(allCoin, coin);
  SaveAllCoin();
  return CountUpBalance(this, CustomEventId::Coin, shown, coin, frameCount, invokeFrameCount,
                        [this] { return allCoin; });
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
