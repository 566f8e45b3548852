#pragma once
// A row of the Sound table. One sound effect per row.
#include "core/datatable/GameDataRow.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gobble {

class DRSound : public GameDataRow<DRSound> {
 public:
  static constexpr std::string_view TableName = "Sound";

  // Sound asset name.
  const std::string& AssetName() const { return assetName_; }
  // Sound priority.
  int32_t Priority() const { return priority_; }
  // Whether it loops.
  bool Loop() const { return loop_; }
  // Volume in its group, 0..1.
  float Volume() const { return volume_; }
  // 0 flat .. 1 fully positional.
  float SpatialBlend() const { return spatialBlend_; }
  // Audible distance (not used by playback).
  float MaxDistance() const { return maxDistance_; }

 private:
  friend class GameDataRow<DRSound>;

  template <class Reader>
  bool ReadColumns(Reader& reader) {
    return reader.Read(assetName_) && reader.Read(priority_) && reader.Read(loop_) &&
           reader.Read(volume_) && reader.Read(spatialBlend_) && reader.Read(maxDistance_);
  }

  std::string assetName_;
  int32_t priority_ = 0;
  bool loop_ = false;
  float volume_ = 0.0f;
  float spatialBlend_ = 0.0f;
  float maxDistance_ = 0.0f;
};

}  // namespace gobble
