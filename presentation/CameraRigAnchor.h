#pragma once
// Put on the camera rig object of a scene: when it goes live it binds the rig object (whose
// children are the virtual cameras by CameraType) and the scene's main and UI cameras to the
// CameraRigComponent.
//
// Scene file fields: {"type": "CameraRig", "mainCamera": "#main", "uiCamera": "#ui"}
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/render/CameraComponent.h"

namespace platform {
class ComponentFactory;
}

namespace gobble {

class CameraRigAnchor : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "CameraRig";
  std::string_view TypeName() const override { return kTypeName; }

  platform::ComponentHandle<platform::CameraComponent> mainCamera;
  platform::ComponentHandle<platform::CameraComponent> uiCamera;

 protected:
  void OnEnable() override;
};

// Registers "CameraRig" for scene files, and the "CameraPoint" entity logic with the
// EntityLogicRegistry (the logic ShowCameraPoint names).
void RegisterCameraRigComponents(platform::ComponentFactory& factory);

}  // namespace gobble
