#pragma once
// Physics-rate work of a scene component (such as a camera point that trails its target with
// damping): a component that also derives from this gets FixedStep from the RenderSystem in
// each fixed step of the frame loop (50 a second of game time) while it is live, before the
// frame's updates. It is only an interface, so a component with another base (an entity
// logic, say) can take it on; plain components derive from FixedStepBehaviour.
namespace platform {

class FixedStepListener {
 public:
  virtual ~FixedStepListener() = default;
  // `fixedDelta` is the fixed step in game seconds.
  virtual void FixedStep(float fixedDelta) = 0;
};

}  // namespace platform
