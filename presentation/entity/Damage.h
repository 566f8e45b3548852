#pragma once
// A free-standing damage display. The logic keeps the entity base's behaviour (placement from the
// data, show and hide).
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
