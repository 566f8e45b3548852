#pragma once
// Plays `clip` on the Animator of its own object whenever the object becomes active. Without
// an Animator there it does nothing (the Animator logs its own missing states).
//
// Object-tree JSON: {"type": "ClipAutoPlay", "clip": "Idle"} or a transition object (see
// ClipTransition.h).
#include "platform/anim/ClipTransition.h"
#include "platform/engine/scene/Component.h"

#include <string_view>

namespace gobble {

class ClipAutoPlay : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "ClipAutoPlay";
  std::string_view TypeName() const override { return kTypeName; }

  platform::ClipTransition clip;

 protected:
  void OnEnable() override;
};

}  // namespace gobble
