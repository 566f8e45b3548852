#pragma once
// The per-frame work of the scene's render components, for the app to call from the frame
// loop's hooks:
// - FixedStep (fixed-step hook): FixedStep of every live component that is a
//   FixedStepListener (FixedStepBehaviour and the like);
// - Update (after the game's updates, before drawing): steps every live particle system, then
//   updates every live CameraBrain, so the brains see where the game left the targets.
// Both walk the loaded scenes and the persistent one. Components that a hook destroys or
// disables are skipped for the rest of the walk.
namespace platform {

class SceneManager;

class RenderSystem {
 public:
  void FixedStep(SceneManager& scenes, float fixedDelta);
  void Update(SceneManager& scenes, float elapsed, float realElapsed);
};

}  // namespace platform
