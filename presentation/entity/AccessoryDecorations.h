#pragma once
// A decoration that belongs to an owner entity. The logic keeps the entity base's behaviour
// (placement from the data, show and hide).
#include "presentation/entity/AccessoryObjectData.h"
#include "presentation/entity/Entity.h"

#include <string_view>

namespace gobble {

class AccessoryDecorationsData : public AccessoryObjectData {
 public:
  using AccessoryObjectData::AccessoryObjectData;
};

class AccessoryDecorations : public Entity {
 public:
  static constexpr std::string_view kLogicName = "AccessoryDecorations";
};

}  // namespace gobble
