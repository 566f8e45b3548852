#pragma once
// What a food in a hand is shown with: the food, the entity holding it and the hand object it
// hangs on, and whether it is drawn in a 3D-in-UI view. `info` is filled when the food shows.
#include "gameplay/FoodInfo.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "presentation/entity/EntityData.h"

#include <cstdint>

namespace gobble {

class FoodData : public EntityData {
 public:
  FoodData(int entityId, int typeId, int32_t food, int owner, platform::ObjectHandle point, bool ui)
      : EntityData(entityId, typeId), foodId(food), ownerId(owner), attachPoint(point), isUI(ui) {}

  int32_t foodId;
  int ownerId;
  platform::ObjectHandle attachPoint;
  bool isUI;
  platform::ComponentHandle<FoodInfo> info;
};

}  // namespace gobble
