/*
 * Trails an object by closing a fixed share of the gap per step, with the virtual camera filming
 * the trailing point rather than the object. OnShow takes the data, publishes a handle to the
 * point, places it and only then switches the camera, so that the view does not start from the
 * pooled position. The data pointer doubles as the on switch: while it is null, FixedStep returns
 * at once.
 */
#include "presentation/CameraPoint.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/events/Variable.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/DataNodeTree.h"
#include "presentation/CameraRigComponent.h"

#include <algorithm>
#include <any>

namespace gobble {

using platform::Log;

void CameraPoint::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  data = EntityDataAs<CameraPointData>(userData);
  if (!data) {
    Log::Error("AAA");
    return;
  }
  data->isFree = false;
  data->animationCurveCollection = platform::ComponentHandle<AnimationCurveCollection>(
      CachedObject().GetComponentInChildren<AnimationCurveCollection>(true));
  StoreInDataNode();
  if (!data->followPoint.IsValid())
    Log::Warning("CameraPoint {}: the follow point is gone; the point stays where it shows.", Id());
  ComputeFollowData();
  CachedTransform().SetPositionAndRotation(data->followPosition, data->followRotation);
  ChangeToFollowCamera(CameraType::MainDefault, 0.0f);
}

void CameraPoint::OnHide(bool isShutdown, const platform::UserData& userData) {
  Entity::OnHide(isShutdown, userData);
  // The next show brings fresh data; until then the pooled point has nothing to trail.
  data.reset();
}

void CameraPoint::StoreInDataNode() {
  platform::DataNodeTree* node = GameEntry::DataNode();
  if (node == nullptr) {
    Log::Warning("CameraPoint {}: there is no data node tree to record the point in.", Id());
    return;
  }
  const platform::ComponentHandle<CameraPoint> self(this);
  // Launch leaves an empty holder there; whoever read the holder sees the new point.
  if (std::shared_ptr<ObjectVariable> holder =
          node->GetObject<ObjectVariable>(Constant::DataNode::CameraPointEntityLogic)) {
    holder->Set(self);
    return;
  }
  node->SetData(Constant::DataNode::CameraPointEntityLogic,
                std::any(std::make_shared<ObjectVariable>(self)));
}

platform::ComponentHandle<CameraPoint> CameraPoint::Latest(const platform::DataNodeTree& dataNode) {
  const std::shared_ptr<ObjectVariable> holder =
      dataNode.GetObject<ObjectVariable>(Constant::DataNode::CameraPointEntityLogic);
  if (holder == nullptr) return {};
  const auto* handle = holder->As<platform::ComponentHandle<CameraPoint>>();
  // Null here means the holder has no camera point handle in it; callers get an empty handle, the
  // same as for no holder.
  return handle != nullptr ? *handle : platform::ComponentHandle<CameraPoint>();
}

// With the follow point gone, followPosition keeps its last value.
void CameraPoint::ComputeFollowData() {
  if (const platform::GameObject* target = data->followPoint.Get())
    data->followPosition = target->GetTransform().Position() + data->followPosOffset;
}

void CameraPoint::FixedStep(float fixedDelta) {
  (void)fixedDelta;  // the damping is a fraction per step, as the asset was tuned
  if (!data || !Available() || data->isFree || !data->followPoint.IsValid()) return;
  ComputeFollowData();
  platform::Transform& t = CachedTransform();
  const float damp = std::clamp(data->posDamp, 0.0f, 1.0f);
  const glm::vec3 position = t.Position();
  // Each step covers a share of what is left: with posDamp 0.1 and a gap of 10 the point moves 1,
  // then 0.9, leaving 8.1. At 0 it stands still and at 1 it lands on the target.
  t.SetPosition(position + (data->followPosition - position) * damp);
}

void CameraPoint::ChangeToFollowCamera(CameraType cameraType, float blendSecond) {
  CameraRigComponent* rig = GameEntry::CameraRig();
  if (rig == nullptr) {
    Log::Warning("CameraPoint: there is no camera rig to switch to camera type {}.",
                 static_cast<int>(cameraType));
    return;
  }
  // The point's own object is both follow and look-at target, so the camera gets the damped motion
  // and not the follow point's raw one.
  rig->SetCamera(cameraType, blendSecond, OwnerHandle(), OwnerHandle());
}

}  // namespace gobble
