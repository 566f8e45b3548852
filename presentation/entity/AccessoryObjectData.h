#pragma once
// User data of every entity that belongs to an owner entity (effects, decorations, damage
// numbers and texts that hang on it): the owner's entity id and its camp (always 0 here).
#include "presentation/entity/EntityData.h"

#include <cstdint>

namespace gobble {

class AccessoryObjectData : public EntityData {
 public:
  AccessoryObjectData(int entityId, int typeId, int ownerId, int8_t ownerCamp = 0)
      : EntityData(entityId, typeId), m_OwnerId(ownerId), m_OwnerCamp(ownerCamp) {}

  int m_OwnerId;
  int8_t m_OwnerCamp;
};

}  // namespace gobble
