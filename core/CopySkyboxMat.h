#pragma once
// Gives its scene a sky material of its own: ten frames after it first goes live (the scene's
// sky has been resolved by then), it makes a new material with the sky's shader and all its
// properties and makes that the scene's sky, so colouring the sky in play never touches the
// shared asset.
//
// Layout: {"type": "CopySkyboxMat"}. The scene's sky is that of the first live RenderSettings
// in the object's scene; without one there is nothing to copy (a Warning says so).
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"

#include <string_view>

namespace gobble {

class CopySkyboxMat : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "CopySkyboxMat";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr int kWaitFrames = 10;

  CopySkyboxMat() = default;
  CopySkyboxMat(const CopySkyboxMat& other) : Component(other) {}

 protected:
  void OnEnable() override;
  void OnDestroy() override { cts_.Cancel(); }

 private:
  static platform::Task<> Copy(platform::CancellationToken token,
                               platform::ComponentHandle<CopySkyboxMat> self);
  platform::CancellationSource cts_;
  bool started_ = false;
};

}  // namespace gobble
