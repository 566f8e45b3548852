#include "gameplay/FaceCamera.h"

#include "core/GameEntry.h"
#include "platform/engine/TaskWaits.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/CameraComponent.h"
#include "presentation/CameraRigComponent.h"

namespace gobble {

bool FaceCamera::Face() {
  const CameraRigComponent* rig = GameEntry::CameraRig();
  const platform::CameraComponent* camera = rig != nullptr ? rig->MainCamera() : nullptr;
  platform::GameObject* owner = Owner();
  if (camera == nullptr || camera->Owner() == nullptr || owner == nullptr) return false;
  // The camera looks along its +z; an object with the same rotation shows it its front
  // (a quad faces -z, toward a camera behind it).
  owner->GetTransform().SetRotation(camera->Owner()->GetTransform().Rotation());
  return true;
}

void FaceCamera::OnEnable() {
  Face();
  Run(run.Restart(), platform::ComponentHandle<FaceCamera>(this)).Forget();
}

platform::Task<> FaceCamera::Run(platform::CancellationToken /*token*/,
                                 platform::ComponentHandle<FaceCamera> self) {
  for (;;) {
    co_await platform::NextFrame();
    FaceCamera* face = self.Get();
    if (face == nullptr) co_return;
    face->Face();
  }
}

void RegisterFaceCameraComponents(platform::ComponentFactory& factory) {
  if (factory.Find(FaceCamera::kTypeName) != nullptr) return;
  factory.Register<FaceCamera>();
}

}  // namespace gobble
