#pragma once
// Shows what a camera sees in a UI raw image: when it first goes live it makes a render
// texture as large as its own rectangle (whole pixels, at least 1 x 1, with a depth buffer),
// keeps it in `rt`, shows it in the raw image on its object and makes it `cam`'s target.
//
// Layout: {"type": "SetRawImageTexture", "cam": "CameraObject"}. The rectangle is the one the
// last layout gave the object (or would give it within its parent's last rectangle), or its
// written size when neither was ever laid out.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/render/Texture.h"

#include <memory>
#include <string_view>

namespace platform {
class CameraComponent;
}

namespace gobble {

class SetRawImageTexture : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "SetRawImageTexture";
  std::string_view TypeName() const override { return kTypeName; }

  SetRawImageTexture() = default;
  SetRawImageTexture(const SetRawImageTexture& other) : Component(other), cam(other.cam) {}

  platform::ComponentHandle<platform::CameraComponent> cam;
  std::shared_ptr<platform::Texture> rt;

 protected:
  void OnEnable() override;

 private:
  bool started_ = false;
};

}  // namespace gobble
