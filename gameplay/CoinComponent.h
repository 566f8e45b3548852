#pragma once
// The player's coin balance. Every change is written at once to "Setting.GameCoin" as a
// decimal text, saved, and announced as the Coin event (64-bit channel) with the new balance.
// The level reward fields (base coin and its multiplier) are reset at each menu visit.
#include "platform/framework/ServiceComponent.h"

#include <cstdint>

namespace gobble {

class CoinComponent : public platform::ServiceComponent {
 public:
  int64_t GetAllCoin() const { return allCoin; }
  // Sets the balance, saves it and announces it.
  void SetAllCoin(int64_t tempAllCoin);
  // Writes "Setting.GameCoin" and saves the store.
  void SaveAllCoin();
  // Announces the balance as the Coin event.
  void UpdateAllCoinUI();

 private:
  int64_t allCoin = 0;
  int64_t levelBaseCoin = 0;
  int64_t bonusCoinMultiple = 1;
};

}  // namespace gobble
