#pragma once
// A row of the Entity table. One entity template per row.
#include "core/datatable/GameDataRow.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gobble {

class DREntity : public GameDataRow<DREntity> {
 public:
  static constexpr std::string_view TableName = "Entity";

  // Entity asset name.
  const std::string& AssetName() const { return assetName_; }

 private:
  friend class GameDataRow<DREntity>;

  template <class Reader>
  bool ReadColumns(Reader& reader) {
    return reader.Read(assetName_);
  }

  std::string assetName_;
};

}  // namespace gobble
