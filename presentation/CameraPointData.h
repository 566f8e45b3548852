#pragma once
// What a camera point is shown with: the object it trails and how closely. The entity's serial
// id and its Entity table row come from EntityData; the point's own fields follow.
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "presentation/entity/AnimationCurveCollection.h"
#include "presentation/entity/EntityData.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace gobble {

class CameraPointData : public EntityData {
 public:
  // The Entity table row of the camera point asset.
  static constexpr int kTypeId = 40001;

  CameraPointData(int entityId, int typeId, platform::ObjectHandle follow)
      : EntityData(entityId, typeId), followPoint(follow) {}

  platform::ObjectHandle followPoint;  // what the point trails
  glm::vec3 followPosOffset{0.0f};     // added to the follow point's position
  glm::vec3 followRotOffset{0.0f};     // kept for the asset's sake; nothing reads it
  glm::vec3 followPosition{0.0f};      // the target position, recomputed each fixed step
  glm::quat followRotation{0.0f, 0.0f, 0.0f, 0.0f};  // all zero: nothing in the game sets it
  float posDamp = 0.1f;  // fraction of the remaining gap covered per fixed step
  float rotDamp = 0.1f;  // kept for the asset's sake; nothing reads it
  bool isFree = false;   // true: the point stops trailing
  // The curve collection under the point's object, found when it shows (empty if none).
  platform::ComponentHandle<AnimationCurveCollection> animationCurveCollection;
};

}  // namespace gobble
