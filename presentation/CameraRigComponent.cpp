/*
 * Keeps handles to one scene's cameras and switches between its virtual cameras. Start and Bind
 * may come in either order: each checks for the other, and whichever comes second runs RigStart,
 * which records the main camera's state and launches the delayed field-of-view task. Later binds
 * refresh the recorded state but do not launch the task again. SetCamera finds its camera through
 * the hierarchy, with the type as child index.
 */
#include "presentation/CameraRigComponent.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"

#include <cmath>
#include <vector>

namespace gobble {

using platform::Log;

void CameraRigComponent::Start() {
  started_ = true;
  if (rig_.IsValid()) RigStart();
}

void CameraRigComponent::Shutdown() {
  adaptCancel_.Cancel();
}

void CameraRigComponent::Bind(platform::ObjectHandle rig,
                              platform::ComponentHandle<platform::CameraComponent> main,
                              platform::ComponentHandle<platform::CameraComponent> ui) {
  rig_ = rig;
  mainCamera_ = main;
  uiCamera_ = ui;
  // Dropped first, so that a bind without a main camera does not leave the previous scene's brain
  // in use.
  cameraBrain_.Reset();
  if (platform::CameraComponent* camera = main.Get()) {
    cameraBrain_ = platform::ComponentHandle<platform::CameraBrain>(
        camera->Owner()->GetComponent<platform::CameraBrain>());
    if (!cameraBrain_.IsValid())
      Log::Warning(
          "CameraRig: the main camera '{}' has no CameraBrain; switching virtual "
          "cameras will not move it.",
          camera->Owner()->Name());
  } else {
    Log::Warning("CameraRig: bound without a main camera.");
  }
  currentCamera_.Reset();
  if (started_) RigStart();
}

void CameraRigComponent::RigStart() {
  if (const platform::CameraComponent* camera = mainCamera_.Get()) {
    // Stored signed with the bits unchanged: a mask of 0xFFFFFFFF is held as -1, and
    // ResetCameraCullingMask casts it back.
    defaultCullingMask_ = static_cast<int32_t>(camera->CullingMask());
    mainCameraTransform_ = camera->OwnerHandle();
  }
  // The adaptation happens once per run, whichever scene binds first.
  if (rigStarted_) return;
  rigStarted_ = true;
  AdaptFieldOfView(adaptCancel_.Restart()).Forget();
}

platform::Task<> CameraRigComponent::AdaptFieldOfView(platform::CancellationToken cancel) {
  (void)cancel;  // ends the task quietly when the rig shuts down
  co_await platform::Delay(kFieldOfViewAdaptDelay);
  float factor = 1.0f;
  if (factorSource_) {
    factor = factorSource_();
  } else {
    Log::Warning(
        "CameraRig: no screen-shape factor source is set; the fields of view keep "
        "their values.");
  }
  if (!std::isfinite(factor) || factor <= 0.0f) {
    Log::Warning("CameraRig: the screen-shape factor {} is not usable; 1 is used.", factor);
    factor = 1.0f;
  }
  adapted_ = true;
  // Looked up after the wait, so the rig bound at that moment is the one scaled, and one destroyed
  // meanwhile is left alone.
  const platform::GameObject* rig = rig_.Get();
  if (rig == nullptr) co_return;
  std::vector<platform::VirtualCamera*> cameras;
  rig->GetComponentsInChildren(cameras);
  for (platform::VirtualCamera* camera : cameras) {
    if (!camera->IsActiveAndEnabled()) continue;
    // The values are overwritten in place: a factor of 1.2 turns a field of view of 50 into 60,
    // and a second pass would make it 72, so this must run once.
    camera->fieldOfView *= factor;
    camera->orthographicSize *= factor;
  }
}

platform::VirtualCamera* CameraRigComponent::GetCamera(CameraType type) const {
  if (type == CameraType::Null) return nullptr;
  const platform::GameObject* rig = rig_.Get();
  if (rig == nullptr) return nullptr;
  const platform::GameObject* child = rig->ChildAt(static_cast<size_t>(type));
  return child != nullptr ? child->GetComponent<platform::VirtualCamera>() : nullptr;
}

void CameraRigComponent::SetCamera(CameraType type, float blendTime, platform::ObjectHandle follow,
                                   platform::ObjectHandle lookAt) {
  if (type == CameraType::Null) return;
  // Set before the child is switched on, so that the blend this switch starts already uses it; it
  // also stays set when the type has no camera.
  if (platform::CameraBrain* brain = cameraBrain_.Get()) brain->SetDefaultBlendTime(blendTime);
  platform::VirtualCamera* camera = GetCamera(type);
  if (camera == nullptr) {
    Log::Warning("CameraRig: there is no virtual camera for camera type {}.",
                 static_cast<int>(type));
    return;
  }
  currentCamera_ = platform::ComponentHandle<platform::VirtualCamera>(camera);
  camera->follow = follow;
  camera->lookAt = lookAt;
  platform::GameObject* child = camera->Owner();
  // Off first, because SetActive(true) alone would not make a child that is already active go live
  // again.
  child->SetActive(false);
  child->SetActive(true);
}

void CameraRigComponent::ResetCameraCullingMask() {
  if (platform::CameraComponent* camera = mainCamera_.Get())
    camera->SetCullingMask(static_cast<uint32_t>(defaultCullingMask_));
}

platform::Transform* CameraRigComponent::MainCameraTransform() const {
  platform::GameObject* camera = mainCameraTransform_.Get();
  return camera != nullptr ? &camera->GetTransform() : nullptr;
}

}  // namespace gobble
