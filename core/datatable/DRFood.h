#pragma once
// A row of the Food table. One food of the catalogue per row; catalogue order is table order.
#include "core/datatable/GameDataRow.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gobble {

class DRFood : public GameDataRow<DRFood> {
 public:
  static constexpr std::string_view TableName = "Food";

  // Display name.
  const std::string& Name() const { return name_; }
  // Coins to unlock.
  int64_t CoinValue() const { return coinValue_; }
  // Base kcal of one bite.
  int64_t Kcal() const { return kcal_; }
  // Sprite name.
  const std::string& Icon() const { return icon_; }
  // Entity row of the food model.
  int32_t EntityId() const { return entityId_; }
  // Largest world scale of the food model.
  int32_t MaxScale() const { return maxScale_; }

 private:
  friend class GameDataRow<DRFood>;

  template <class Reader>
  bool ReadColumns(Reader& reader) {
    return reader.Read(name_) && reader.Read(coinValue_) && reader.Read(kcal_) &&
           reader.Read(icon_) && reader.Read(entityId_) && reader.Read(maxScale_);
  }

  std::string name_;
  int64_t coinValue_ = 0;
  int64_t kcal_ = 0;
  std::string icon_;
  int32_t entityId_ = 0;
  int32_t maxScale_ = 0;
};

}  // namespace gobble
