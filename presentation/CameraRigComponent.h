#pragma once
// The main camera and the virtual cameras that film the scene. The rig object of the scene
// has one child per CameraType (child index = type) carrying that type's VirtualCamera; the
// main camera carries the CameraBrain that blends to whichever virtual camera went live last.
//
// The scene hands its objects over with Bind (the CameraRigAnchor component does it when the
// scene's rig goes live). The rig's start work runs once both have happened, the component's
// Start and the first Bind:
// 1. the main camera's culling mask and transform are recorded;
// 2. 0.3 s of game time later, every active virtual camera under the rig gets its field of
//    view and orthographic size multiplied by the screen-shape factor (1 without a factor
//    source, which is reported as a Warning). This happens once.
//
// SetCamera with Null changes nothing; any other type sets the brain's default blend time,
// takes that child's virtual camera as the current one, sets its follow and look-at targets,
// and deactivates and at once reactivates the child, which makes it the live camera.
// Everything scene-side is held by handle: a rig whose scene is gone answers with nulls.
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/VirtualCamera.h"
#include "presentation/CameraType.h"

#include <cstdint>
#include <functional>

namespace platform {
class Transform;
}

namespace gobble {

class CameraRigComponent : public platform::ServiceComponent {
 public:
  static constexpr float kFieldOfViewAdaptDelay = 0.3f;

  void Start() override;
  void Shutdown() override;

  // The scene's rig object (its children are the virtual cameras by CameraType), the main
  // camera (with its CameraBrain) and the UI camera. A new Bind replaces the previous one.
  void Bind(platform::ObjectHandle rig, platform::ComponentHandle<platform::CameraComponent> main,
            platform::ComponentHandle<platform::CameraComponent> ui);
  // Where the screen-shape factor comes from (the adaptation component's fixed args).
  void SetFieldOfViewFactorSource(std::function<float()> source) {
    factorSource_ = std::move(source);
  }

  void SetCamera(CameraType type, float blendTime, platform::ObjectHandle follow,
                 platform::ObjectHandle lookAt);
  // The virtual camera on the child at index `type`; null for Null, a missing child or no
  // rig. For use within the current call.
  platform::VirtualCamera* GetCamera(CameraType type) const;
  void ResetCameraCullingMask();

  platform::CameraComponent* MainCamera() const { return mainCamera_.Get(); }
  platform::CameraComponent* UiCamera() const { return uiCamera_.Get(); }
  platform::Transform* MainCameraTransform() const;
  platform::CameraBrain* CameraBrain() const { return cameraBrain_.Get(); }
  platform::ComponentHandle<platform::VirtualCamera> CurrentCamera() const {
    return currentCamera_;
  }
  int32_t DefaultCullingMask() const { return defaultCullingMask_; }
  // True once the field-of-view adaptation has run.
  bool FieldOfViewAdapted() const { return adapted_; }

 private:
  void RigStart();
  platform::Task<> AdaptFieldOfView(platform::CancellationToken cancel);

  platform::ObjectHandle rig_;
  platform::ComponentHandle<platform::CameraComponent> mainCamera_;
  platform::ComponentHandle<platform::CameraComponent> uiCamera_;
  platform::ComponentHandle<platform::CameraBrain> cameraBrain_;
  platform::ComponentHandle<platform::VirtualCamera> currentCamera_;
  int32_t defaultCullingMask_ = -1;
  platform::ObjectHandle mainCameraTransform_;
  std::function<float()> factorSource_;
  platform::CancellationSource adaptCancel_;
  bool started_ = false;
  bool rigStarted_ = false;
  bool adapted_ = false;
};

}  // namespace gobble
