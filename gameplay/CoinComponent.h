#pragma once
// The player's coin balance. Every change is written at once to "Setting.GameCoin" as a
// decimal text, saved, and announced as the Coin event (64-bit channel) with the new balance.
// Sums saturate at the 64-bit limits. Spending is guarded by the callers (they check the
// balance covers the price first).
//
// The level reward fields (base coin and its multiplier) are reset at each menu visit.
#include "platform/engine/Task.h"
#include "platform/framework/ServiceComponent.h"

#include <cstdint>

namespace gobble {

class CoinComponent : public platform::ServiceComponent {
 public:
  int64_t GetAllCoin() const { return allCoin; }
  // Sets the balance, saves it and announces it.
  void SetAllCoin(int64_t tempAllCoin);
  void AddCoin(int64_t count);
  void SubCoin(int64_t count);
  // As KcalComponent::AddKcalAsync, on coins with the Coin event.
  platform::Task<> AddCoinAsync(int64_t coin, int32_t frameCount, int32_t invokeFrameCount);
  // Writes "Setting.GameCoin" and saves the store.
  void SaveAllCoin();
  // Announces the balance as the Coin event.
  void UpdateAllCoinUI();

  // Level reward bookkeeping.
  void InitInGameCoin() {
    levelBaseCoin = 0;
    bonusCoinMultiple = 1;
  }
  void SetLevelBaseCoin(int64_t value) { levelBaseCoin = value; }
  int64_t GetLevelBaseCoin() const { return levelBaseCoin; }
  void AddBonusCoinMultiple() { ++bonusCoinMultiple; }
  int64_t GetMultipleRewardCoin() const { return levelBaseCoin * bonusCoinMultiple; }

 private:
  int64_t allCoin = 0;
  int64_t levelBaseCoin = 0;
  int64_t bonusCoinMultiple = 1;
};

}  // namespace gobble
