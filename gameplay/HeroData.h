#pragma once
// The player's hero as its entity is shown with it: the role whose body it wears (skinId),
// and, once shown, its eat logic, its body model entity and that model's HeroModel.
#include "gameplay/HeroEatLogic.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "presentation/entity/EntityData.h"

#include <cstdint>
#include <memory>

namespace gobble {

class HeroModel;

class HeroData : public EntityData {
 public:
  HeroData(int entityId, int typeId, int32_t skin) : EntityData(entityId, typeId), skinId(skin) {}

  int32_t skinId;
  platform::ComponentHandle<HeroModel> heroModel;  // empty until the model has loaded
  std::unique_ptr<HeroEatLogic> eatLogic;          // made when the hero shows
  int modelEntity = 0;                             // the ObjectModel's entity id; 0: none yet
};

}  // namespace gobble
