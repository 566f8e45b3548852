#pragma once
// A row of the UISound table. One UI sound per row.
#include "core/datatable/GameDataRow.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gobble {

class DRUISound : public GameDataRow<DRUISound> {
 public:
  static constexpr std::string_view TableName = "UISound";

  // Sound asset name.
  const std::string& AssetName() const { return assetName_; }
  // Sound priority.
  int32_t Priority() const { return priority_; }
  // Volume in its group, 0..1.
  float Volume() const { return volume_; }

 private:
  friend class GameDataRow<DRUISound>;

  template <class Reader>
  bool ReadColumns(Reader& reader) {
    return reader.Read(assetName_) && reader.Read(priority_) && reader.Read(volume_);
  }

  std::string assetName_;
  int32_t priority_ = 0;
  float volume_ = 0.0f;
};

}  // namespace gobble
