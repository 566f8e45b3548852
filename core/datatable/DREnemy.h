#pragma once
// A row of the Enemy table. One enemy per row (loaded; no code reads it yet).
#include "core/datatable/GameDataRow.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gobble {

class DREnemy : public GameDataRow<DREnemy> {
 public:
  static constexpr std::string_view TableName = "Enemy";

  // Entity shown when it dies.
  int32_t DeathEntityId() const { return deathEntityId_; }

 private:
  friend class GameDataRow<DREnemy>;

  template <class Reader>
  bool ReadColumns(Reader& reader) {
    return reader.Read(deathEntityId_);
  }

  int32_t deathEntityId_ = 0;
};

}  // namespace gobble
