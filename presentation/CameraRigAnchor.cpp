/*
 * Connects a scene's camera objects to the camera rig service when the anchor is enabled, and
 * registers the anchor's scene-file type and the camera point logic.
 */
#include "presentation/CameraRigAnchor.h"

#include "core/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ComponentFields.h"
#include "platform/framework/EntityLogicRegistry.h"
#include "presentation/CameraPoint.h"
#include "presentation/CameraRigComponent.h"

namespace gobble {

// Runs on each enable, so enabling another scene's anchor replaces the earlier binding. Without a
// rig component nothing is kept for later: the next try comes with the next enable.
void CameraRigAnchor::OnEnable() {
  CameraRigComponent* rig = GameEntry::CameraRig();
  if (rig == nullptr) {
    platform::Log::Warning("CameraRig '{}': there is no camera rig component to bind to.",
                           Owner()->Name());
    return;
  }
  rig->Bind(OwnerHandle(), mainCamera, uiCamera);
}

void RegisterCameraRigComponents(platform::ComponentFactory& factory) {
  factory.Register<CameraRigAnchor>([](CameraRigAnchor&, platform::ComponentFields& in) {
    in.Ref("mainCamera", &CameraRigAnchor::mainCamera);
    in.Ref("uiCamera", &CameraRigAnchor::uiCamera);
  });
  // The camera point is an entity logic, shown by name through EntityExtension::ShowCameraPoint.
  platform::EntityLogicRegistry::Instance().Register<CameraPoint>(CameraPoint::kLogicName);
}

}  // namespace gobble
