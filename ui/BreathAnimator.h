#pragma once
// A widget's idle and "breath" animation: clip 0 of its clip collection is the idle clip,
// clip 1 the breath clip, played on the animator of the same object. Each plays only while the
// component's own object is active; starting the component plays idle.
//
// Layout: the object carries an "Animator" and a "ClipCollection" beside {"type":
// "BreathAnimator"}.
#include "platform/engine/scene/Component.h"

#include <string_view>

namespace gobble {

class BreathAnimator : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "BreathAnimator";
  static constexpr int kIdleClip = 0;
  static constexpr int kBreathClip = 1;
  std::string_view TypeName() const override { return kTypeName; }

  BreathAnimator() = default;
  BreathAnimator(const BreathAnimator& other) : Component(other) {}

  void PlayIdle() { Play(kIdleClip); }
  void PlayBreath() { Play(kBreathClip); }

 protected:
  void OnEnable() override;

 private:
  void Play(int clipId);
  bool started_ = false;
};

}  // namespace gobble
