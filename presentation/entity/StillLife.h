#pragma once
// A still object of the scenery. The game has the kind, its data and its show
// operation ready, but nothing shows one yet, so the logic keeps the entity base's behaviour
// (placement from the data, show and hide).
#include "presentation/entity/Entity.h"
#include "presentation/entity/EntityData.h"

#include <string_view>

namespace gobble {

class StillLifeData : public EntityData {
 public:
  using EntityData::EntityData;
};

class StillLife : public Entity {
 public:
  static constexpr std::string_view kLogicName = "StillLife";
};

}  // namespace gobble
