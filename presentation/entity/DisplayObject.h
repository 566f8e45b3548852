#pragma once
// An object shown for display only. The logic keeps the entity base's behaviour (placement from the
// data, show and hide).
#include "presentation/entity/Entity.h"
#include "presentation/entity/EntityData.h"

#include <string_view>

namespace gobble {

class DisplayObjectData : public EntityData {
 public:
  using EntityData::EntityData;
};

class DisplayObject : public Entity {
 public:
  static constexpr std::string_view kLogicName = "DisplayObject";
};

}  // namespace gobble
