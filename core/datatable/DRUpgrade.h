#pragma once
// A row of the Upgrade table. One step of the upgrade tracks per row (row id = level).
// EatAnimationSecond and Earning are hundredths: multiply by Constant::Num::DataTableInt2Float.
#include "core/datatable/GameDataRow.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gobble {

class DRUpgrade : public GameDataRow<DRUpgrade> {
 public:
  static constexpr std::string_view TableName = "Upgrade";

  // Price of this step.
  int64_t CoinValue() const { return coinValue_; }
  // Eat animation time in hundredths of a second.
  int32_t EatAnimationSecond() const { return eatAnimationSecond_; }
  // Earning factor in hundredths.
  int32_t Earning() const { return earning_; }
  // Offline kcal per minute.
  int32_t OfflineIncome() const { return offlineIncome_; }
  // Kcal capacity.
  int64_t MaxKcal() const { return maxKcal_; }

 private:
  friend class GameDataRow<DRUpgrade>;

  template <class Reader>
  bool ReadColumns(Reader& reader) {
    return reader.Read(coinValue_) && reader.Read(eatAnimationSecond_) && reader.Read(earning_) &&
           reader.Read(offlineIncome_) && reader.Read(maxKcal_);
  }

  int64_t coinValue_ = 0;
  int32_t eatAnimationSecond_ = 0;
  int32_t earning_ = 0;
  int32_t offlineIncome_ = 0;
  int64_t maxKcal_ = 0;
};

}  // namespace gobble
