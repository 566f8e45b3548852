#pragma once
// Drives every live Animator and BoneAnimation2D of the scenes of one SceneManager (the
// persistent scene included), once a frame.
//
// Update(elapsed, realElapsed) hands each component game time, or real time when its
// UnscaledTime is set (animations that must run while the time scale is 0). Components are
// visited scene by scene in tree order; only live ones (enabled, on an active object) move.
// Call it after the frame's tasks and tweens, before drawing, so that states set by hand this
// frame show this frame. Without a scene manager it does nothing, after one Warning.
#include "platform/anim/Animator.h"
#include "platform/anim/BoneAnimation2D.h"
#include "platform/engine/scene/ComponentHandle.h"

#include <vector>

namespace platform {

class Scene;
class SceneManager;

class AnimationSystem {
 public:
  void SetSceneManager(SceneManager* scenes) { scenes_ = scenes; }
  void Update(float elapsed, float realElapsed);

 private:
  void UpdateScene(const Scene& scene, float elapsed, float realElapsed);

  SceneManager* scenes_ = nullptr;
  bool warned_ = false;
  // Kept between frames so the walk allocates nothing once warm.
  std::vector<Animator*> animators_;
  std::vector<ComponentHandle<Animator>> animatorHandles_;
  std::vector<BoneAnimation2D*> rigs_;
  std::vector<ComponentHandle<BoneAnimation2D>> rigHandles_;
};

}  // namespace platform
