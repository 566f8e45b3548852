/*
 * Walks the persistent scene and then the loaded ones, updating first the Animators of a scene and
 * then its BoneAnimation2D components. Both lists are turned into handles before the first update
 * of that scene, since an update may remove components. The raw pointers serve only to build the
 * handles and are not used after that.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/anim/BoneAnimation2D.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/SceneManager.h"

namespace platform {

void AnimationSystem::UpdateScene(const Scene& scene, float elapsed, float realElapsed) {
  // Handles, taken before any update runs, so a component that went away under an earlier
  // one's update is skipped rather than touched.
  animators_.clear();
  scene.GetComponents(animators_);
  animatorHandles_.clear();
  for (Animator* animator : animators_) animatorHandles_.emplace_back(animator);
  rigs_.clear();
  scene.GetComponents(rigs_);
  rigHandles_.clear();
  for (BoneAnimation2D* rig : rigs_) rigHandles_.emplace_back(rig);

  for (const auto& handle : animatorHandles_) {
    Animator* animator = handle.Get();
    // Asked right before the update, so a component that an earlier one switched off in the same
    // pass is left out.
    if (animator != nullptr && animator->IsActiveAndEnabled())
      animator->Update(animator->UnscaledTime() ? realElapsed : elapsed);
  }
  for (const auto& handle : rigHandles_) {
    BoneAnimation2D* rig = handle.Get();
    if (rig != nullptr && rig->IsActiveAndEnabled())
      rig->Update(rig->UnscaledTime() ? realElapsed : elapsed);
  }
}

void AnimationSystem::Update(float elapsed, float realElapsed) {
  if (scenes_ == nullptr) {
    // warned_ is not reset, so the Warning comes once per AnimationSystem and not once a frame.
    if (!warned_) {
      warned_ = true;
      Log::Warning(
          "AnimationSystem has no scene manager (SetSceneManager was not called); "
          "nothing animates.");
    }
    return;
  }
  UpdateScene(scenes_->Persistent(), elapsed, realElapsed);
  // The count is read again on each turn, so it follows changes made to the scene list by an
  // update.
  for (size_t i = 0; i < scenes_->SceneCount(); ++i)
    if (const Scene* scene = scenes_->SceneAt(i)) UpdateScene(*scene, elapsed, realElapsed);
}

}  // namespace platform
