#pragma once
// Restarts a 2D bone animation whenever its object becomes active: sets `startAnimation`,
// looping, on the bone animation (`skeletonAnimation`, or the one on its own object when that
// reference is empty).
//
// Object-tree JSON: {"type": "SkeletonRestart", "startAnimation": "tap",
// "skeletonAnimation": "#hand"}.
#include "platform/anim/BoneAnimation2D.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"

#include <string>
#include <string_view>

namespace gobble {

class SkeletonRestart : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "SkeletonRestart";
  std::string_view TypeName() const override { return kTypeName; }

  std::string startAnimation;
  platform::ComponentHandle<platform::BoneAnimation2D> skeletonAnimation;

 protected:
  void OnEnable() override;
};

}  // namespace gobble
