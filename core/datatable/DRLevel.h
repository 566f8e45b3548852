#pragma once
// A row of the Level table. One level per row.
#include "core/datatable/GameDataRow.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gobble {

class DRLevel : public GameDataRow<DRLevel> {
 public:
  static constexpr std::string_view TableName = "Level";

  // Level scene asset name.
  const std::string& LevelSceneName() const { return levelSceneName_; }
  // The level's entity ids.
  const std::string& LevelEntityId() const { return levelEntityId_; }

 private:
  friend class GameDataRow<DRLevel>;

  template <class Reader>
  bool ReadColumns(Reader& reader) {
    return reader.Read(levelSceneName_) && reader.Read(levelEntityId_);
  }

  std::string levelSceneName_;
  std::string levelEntityId_;
};

}  // namespace gobble
