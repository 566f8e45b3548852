#pragma once
// A small invisible object that trails its follow point with damping, one step per fixed step
// of the frame loop; the live virtual camera follows and looks at it, which makes the smooth
// camera of the eating scene.
//
// Show (OnShow, with the point's data):
// 1. no data: the Error "AAA" is logged and the point does nothing;
// 2. isFree = false; the point is stored in the data node "Player.CameraPoint.EntityLogic"
//    (as a ComponentHandle<CameraPoint>), so the latest shown point is the one found there;
// 3. the follow data is computed and the point placed there at once, with followRotation
//    (all zero, which the transform takes as no rotation);
// 4. ChangeToFollowCamera(MainDefault, 0): the main view jumps to the point.
// Each fixed step, unless isFree: the target is recomputed (follow point position plus
// followPosOffset) and the point moves toward it by posDamp clamped to 0..1 of the gap, so it
// never overshoots. A follow point that is gone leaves the point where it is.
//
// Until it joins the game's entity base (as an Entity that is a FixedStepListener), the point
// is a plain scene component that its owner (or a test) shows by calling OnShow.
#include "platform/render/FixedStepBehaviour.h"
#include "presentation/CameraPointData.h"
#include "presentation/CameraType.h"

#include <memory>

namespace gobble {

class CameraPoint : public platform::FixedStepBehaviour {
 public:
  static constexpr std::string_view kTypeName = "CameraPoint";
  std::string_view TypeName() const override { return kTypeName; }

  CameraPoint() = default;
  CameraPoint(const CameraPoint& other) : FixedStepBehaviour(other) {}

  void OnShow(std::shared_ptr<CameraPointData> userData);
  void OnHide() { data.reset(); }
  void FixedStep(float fixedDelta) override;

  // SetCamera(cameraType, blendSecond, own transform, own transform) on the camera rig.
  void ChangeToFollowCamera(CameraType cameraType, float blendSecond);

  std::shared_ptr<CameraPointData> data;

 private:
  void ComputeFollowData();
};

}  // namespace gobble
