#include "ui/ThemeComponent.h"

#include "core/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/render/CameraComponent.h"
#include "presentation/CameraRigComponent.h"

namespace gobble {

namespace {

platform::CameraComponent* MainCamera() {
  CameraRigComponent* rig = GameEntry::CameraRig();
  return rig != nullptr ? rig->MainCamera() : nullptr;
}

}  // namespace

void ThemeComponent::SetLoadingCamera() {
  platform::CameraComponent* camera = MainCamera();
  if (camera == nullptr) {
    platform::Log::Debug("No main camera to set the loading look on.");
    return;
  }
  camera->SetClearFlags(platform::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

void ThemeComponent::SetGamingCamera() {
  platform::CameraComponent* camera = MainCamera();
  if (camera == nullptr) {
    platform::Log::Debug("No main camera to set the play look on.");
    return;
  }
  camera->SetClearFlags(platform::CameraClearFlags::Skybox);
}

}  // namespace gobble
