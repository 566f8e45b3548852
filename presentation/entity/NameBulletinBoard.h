#pragma once
// The bulletin board that shows a name. Its data carries the name to show.
#include "presentation/entity/BulletinBoard.h"

#include <string>
#include <string_view>
#include <utility>

namespace gobble {

class NameBulletinBoardData : public BulletinBoardData {
 public:
  NameBulletinBoardData(int entityId, int typeId, std::string shownName = {})
      : BulletinBoardData(entityId, typeId), name(std::move(shownName)) {}

  std::string name;
};

class NameBulletinBoard : public BulletinBoard {
 public:
  static constexpr std::string_view kLogicName = "NameBulletinBoard";
};

}  // namespace gobble
