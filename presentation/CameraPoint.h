#pragma once
// The camera point: a small invisible entity (type 40001, shown with
// EntityExtension::ShowCameraPoint) that trails its follow point with damping, one step per
// fixed step of the frame loop (50 a second of game time); the live virtual camera follows and
// looks at it, which makes the smooth camera of the eating scene.
//
// Show (after the entity base's show):
// 1. user data that is not a CameraPointData: the Error "AAA", and the point does nothing;
// 2. isFree = false; the curve collection under the point's object is looked up;
// 3. a handle to this logic (ComponentHandle<CameraPoint>) goes into the object holder of the
//    data node "Player.CameraPoint.EntityLogic", so the latest shown point is the one found
//    there (Latest) and a hidden one reads as gone;
// 4. the follow data is computed and the point placed there at once, with followRotation
//    (all zero, which the transform takes as no rotation);
// 5. ChangeToFollowCamera(MainDefault, 0): the main view cuts to the point.
// Each fixed step while shown, unless isFree: the target is recomputed (follow point position
// plus followPosOffset) and the point moves toward it by posDamp clamped to 0..1 of the gap,
// so it never overshoots. A follow point that is gone leaves the point where it is.
// Hiding drops the data: a hidden (pooled) point never steps, and the next show starts afresh.
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/render/FixedStepListener.h"
#include "presentation/CameraPointData.h"
#include "presentation/CameraType.h"
#include "presentation/entity/Entity.h"

#include <memory>
#include <string_view>

namespace platform {
class DataNodeTree;
}

namespace gobble {

class CameraPoint : public Entity, public platform::FixedStepListener {
 public:
  // The logic's name for the EntityManager (RegisterCameraRigComponents registers it).
  static constexpr std::string_view kLogicName = "CameraPoint";

  void OnShow(const platform::UserData& userData) override;
  void OnHide(bool isShutdown, const platform::UserData& userData) override;
  void FixedStep(float fixedDelta) override;

  // SetCamera(cameraType, blendSecond, own transform, own transform) on the camera rig.
  void ChangeToFollowCamera(CameraType cameraType, float blendSecond);

  // The point last shown, from the data node; empty when there is none or it was hidden.
  static platform::ComponentHandle<CameraPoint> Latest(const platform::DataNodeTree& dataNode);

  std::shared_ptr<CameraPointData> data;

 private:
  void ComputeFollowData();
  void StoreInDataNode();
};

}  // namespace gobble
