#pragma once
// A board floating over an entity (a name plate). The logic keeps the entity base's behaviour
// (placement from the data, show and hide). NameBulletinBoard is its named variant, chosen by the
// show operation when the data is a NameBulletinBoardData.
#include "presentation/entity/Entity.h"
#include "presentation/entity/EntityData.h"

#include <string>
#include <string_view>

namespace gobble {

class BulletinBoardData : public EntityData {
 public:
  using EntityData::EntityData;
};

class BulletinBoard : public Entity {
 public:
  static constexpr std::string_view kLogicName = "BulletinBoard";
};

}  // namespace gobble
