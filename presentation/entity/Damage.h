#pragma once
// A free-standing damage display. The game has the kind, its data and its show
// operation ready, but nothing shows one yet, so the logic keeps the entity base's behaviour
// (placement from the data, show and hide).
#include "presentation/entity/Entity.h"
#include "presentation/entity/EntityData.h"

#include <string_view>

namespace gobble {

class DamageData : public EntityData {
 public:
  using EntityData::EntityData;
};

class Damage : public Entity {
 public:
  static constexpr std::string_view kLogicName = "Damage";
};

}  // namespace gobble
