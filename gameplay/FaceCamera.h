#pragma once
// Turns its object to face the main camera every frame, after the camera has moved: a flat
// picture (a food's card in the hand) then always shows its front, however the hand and the
// camera turn.
//
// Object-tree JSON: {"type": "FaceCamera"} (no fields). Without a main camera it leaves the
// object as it is.
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"

#include <string_view>

namespace platform {
class ComponentFactory;
}

namespace gobble {

class FaceCamera : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "FaceCamera";
  std::string_view TypeName() const override { return kTypeName; }

  FaceCamera() = default;
  FaceCamera(const FaceCamera& other) : Component(other) {}

  // Turns the object now; true when there was a camera to face.
  bool Face();

 protected:
  void OnEnable() override;
  void OnDisable() override { run.Cancel(); }
  void OnDestroy() override { run.Cancel(); }

 private:
  static platform::Task<> Run(platform::CancellationToken token,
                              platform::ComponentHandle<FaceCamera> self);

  platform::CancellationSource run;
};

// Registers "FaceCamera" for object-tree files (idempotent).
void RegisterFaceCameraComponents(platform::ComponentFactory& factory);

}  // namespace gobble
