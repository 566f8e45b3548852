#pragma once
// A still object of the scenery. The logic keeps the entity base's behaviour (placement from the
// data, show and hide).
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
