#pragma once
// A row of the Scene table. One scene per row.
#include "core/datatable/GameDataRow.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gobble {

class DRScene : public GameDataRow<DRScene> {
 public:
  static constexpr std::string_view TableName = "Scene";

  // Scene asset name.
  const std::string& AssetName() const { return assetName_; }
  // Music row to play in the scene, 0 for none.
  int32_t BackgroundMusicId() const { return backgroundMusicId_; }

 private:
  friend class GameDataRow<DRScene>;

  template <class Reader>
  bool ReadColumns(Reader& reader) {
    return reader.Read(assetName_) && reader.Read(backgroundMusicId_);
  }

  std::string assetName_;
  int32_t backgroundMusicId_ = 0;
};

}  // namespace gobble
