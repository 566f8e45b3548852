#pragma once
// A row of the Music table. One music track per row.
#include "core/datatable/GameDataRow.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gobble {

class DRMusic : public GameDataRow<DRMusic> {
 public:
  static constexpr std::string_view TableName = "Music";

  // Music asset name.
  const std::string& AssetName() const { return assetName_; }

 private:
  friend class GameDataRow<DRMusic>;

  template <class Reader>
  bool ReadColumns(Reader& reader) {
    return reader.Read(assetName_);
  }

  std::string assetName_;
};

}  // namespace gobble
