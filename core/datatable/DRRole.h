#pragma once
// A row of the Role table. One role (skin) per row. Also keeps its two background sprite names as a
// (key, name) list: key 1 IconBg1, key 2 IconBg2, rebuilt after each parse.
#include "core/datatable/GameDataRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gobble {

class DRRole : public GameDataRow<DRRole> {
 public:
  static constexpr std::string_view TableName = "Role";

  // Entity row of the role's hero model.
  int32_t EntityId() const { return entityId_; }
  // Entity row of its contest model.
  int32_t PkEntityId() const { return pkEntityId_; }
  // Coins to unlock.
  int64_t Value() const { return value_; }
  // Foods needed to unlock.
  int32_t UnlockFoodCount() const { return unlockFoodCount_; }
  // Sprite name.
  const std::string& Icon() const { return icon_; }
  // First background sprite name.
  const std::string& IconBg1() const { return iconBg1_; }
  // Second background sprite name.
  const std::string& IconBg2() const { return iconBg2_; }

  // The background sprite name with key `id` (1 or 2); logs an error and gives an empty
  // name for any other key.
  const std::string& GetIconBg(int id) const;
  // The background sprite name at position `index` (0 or 1); logs an error and gives an
  // empty name for any other position.
  const std::string& GetIconBgAt(int index) const;
  int IconBgCount() const { return static_cast<int>(iconBgs_.size()); }

 private:
  friend class GameDataRow<DRRole>;

  template <class Reader>
  bool ReadColumns(Reader& reader) {
    if (!(reader.Read(entityId_) && reader.Read(pkEntityId_) && reader.Read(value_) &&
          reader.Read(unlockFoodCount_) && reader.Read(icon_) && reader.Read(iconBg1_) &&
          reader.Read(iconBg2_)))
      return false;
    BuildIconBgs();
    return true;
  }
  void BuildIconBgs();

  int32_t entityId_ = 0;
  int32_t pkEntityId_ = 0;
  int64_t value_ = 0;
  int32_t unlockFoodCount_ = 0;
  std::string icon_;
  std::string iconBg1_;
  std::string iconBg2_;
  std::vector<std::pair<int, std::string>> iconBgs_;
};

}  // namespace gobble
