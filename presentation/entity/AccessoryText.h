#pragma once
// A text that belongs to an owner entity. The logic keeps the entity base's behaviour (placement
// from the data, show and hide).
#include "presentation/entity/AccessoryObjectData.h"
#include "presentation/entity/Entity.h"

#include <string_view>

namespace gobble {

class AccessoryTextData : public AccessoryObjectData {
 public:
  using AccessoryObjectData::AccessoryObjectData;
};

class AccessoryText : public Entity {
 public:
  static constexpr std::string_view kLogicName = "AccessoryText";
};

}  // namespace gobble
