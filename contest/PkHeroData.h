#pragma once
// What a contest eater (or its still preview in the matching form) is shown with: which side it
// stands on, the role whose contest body it wears, the food it eats and how long one bite
// lasts, the contest kcal it has eaten, and whom to tell the running total after every bite.
// The body model and its entity are filled in once the model has loaded.
#include "platform/engine/scene/ComponentHandle.h"
#include "presentation/entity/EntityData.h"

#include <cstdint>
#include <functional>

namespace gobble {

class PkHeroModel;

class PkHeroData : public EntityData {
 public:
  static constexpr int kTypeId = 10002;
  static constexpr int32_t kPlayer = 1;
  static constexpr int32_t kOpponent = 2;

  PkHeroData(int entityId, int typeId) : EntityData(entityId, typeId) {}

  int32_t playerId = 0;  // 1 the player's side, 2 the opponent; set when the entity shows
  int32_t gender = 1;    // the role id: its contest body and its blend-shape rule
  int32_t colorId = 0;   // carried for the forms; drives nothing
  int32_t foodId = 1;
  float eatSecond = 0.8f;                  // one bite
  int64_t kcal = 0;                        // contest kcal so far; 0 when the entity shows
  bool isUI = false;                       // a preview: drawn on the 3D-in-UI layer, never eats
  std::function<void(int64_t)> kcalEvent;  // the new total after every bite; may be empty
  platform::ComponentHandle<PkHeroModel> heroModel;  // empty until the model has loaded
  int modelEntity = 0;                               // the ObjectModel's entity id; 0: none
};

}  // namespace gobble
