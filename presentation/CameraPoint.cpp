#include "presentation/CameraPoint.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/DataNodeTree.h"
#include "presentation/CameraRigComponent.h"

#include <algorithm>
#include <any>

namespace gobble {

using platform::Log;

void CameraPoint::OnShow(std::shared_ptr<CameraPointData> userData) {
  data = std::move(userData);
  if (!data) {
    Log::Error("AAA");
    return;
  }
  data->isFree = false;
  if (platform::DataNodeTree* node = GameEntry::DataNode()) {
    node->SetData(Constant::DataNode::CameraPointEntityLogic,
                  std::any(platform::ComponentHandle<CameraPoint>(this)));
  }
  ComputeFollowData();
  if (platform::GameObject* self = Owner())
    self->GetTransform().SetPositionAndRotation(data->followPosition, data->followRotation);
  ChangeToFollowCamera(CameraType::MainDefault, 0.0f);
}

void CameraPoint::ComputeFollowData() {
  if (const platform::GameObject* target = data->followPoint.Get())
    data->followPosition = target->GetTransform().Position() + data->followPosOffset;
}

void CameraPoint::FixedStep(float fixedDelta) {
  (void)fixedDelta;  // the damping is a fraction per step, as the asset was tuned
  if (!data || data->isFree || !data->followPoint.IsValid()) return;
  platform::GameObject* self = Owner();
  if (self == nullptr) return;
  ComputeFollowData();
  platform::Transform& t = self->GetTransform();
  const float damp = std::clamp(data->posDamp, 0.0f, 1.0f);
  const glm::vec3 position = t.Position();
  t.SetPosition(position + (data->followPosition - position) * damp);
}

void CameraPoint::ChangeToFollowCamera(CameraType cameraType, float blendSecond) {
  CameraRigComponent* rig = GameEntry::CameraRig();
  if (rig == nullptr) {
    Log::Warning("CameraPoint: there is no camera rig to switch to camera type {}.",
                 static_cast<int>(cameraType));
    return;
  }
  rig->SetCamera(cameraType, blendSecond, OwnerHandle(), OwnerHandle());
}

}  // namespace gobble
