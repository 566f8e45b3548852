/*
 * Gives the factory one loader for each animation component, which copies the settings from the
 * component's fields and then resolves its asset name. Both loaders hold their own shared pointer
 * to the asset reader, which keeps it alive as long as the factory keeps them.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/anim/BoneAnimation2D.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFields.h"

namespace platform {

void RegisterAnimComponents(ComponentFactory& factory, std::shared_ptr<AnimationAssets> assets) {
  factory.Register<Animator>([assets](Animator& animator, ComponentFields& in) {
    animator.SetUnscaledTime(in.Bool("unscaledTime", false));
    const std::string controller = in.String("controller");
    if (controller.empty()) return;
    // The name is recorded before the reader is checked, so the component knows its asset even
    // when nothing can load it.
    animator.SetControllerAsset(controller);
    if (assets == nullptr) {
      Log::Error(
          "Animator controller '{}' can not be loaded: no animation asset reader was "
          "given.",
          controller);
      return;
    }
    animator.SetController(assets->Controller(controller));
  });

  factory.Register<BoneAnimation2D>([assets](BoneAnimation2D& bones, ComponentFields& in) {
    bones.SetTimeScale(in.Float("timeScale", 1.0f));
    bones.SetUnscaledTime(in.Bool("unscaledTime", false));
    // Set ahead of the early returns, so a component without a rig name still has its start
    // animation and time settings.
    bones.SetStartAnimation(in.String("animation"), in.Bool("loop", true));
    const std::string rig = in.String("rig");
    if (rig.empty()) return;
    bones.SetRigAsset(rig);
    if (assets == nullptr) {
      Log::Error("2D rig '{}' can not be loaded: no animation asset reader was given.", rig);
      return;
    }
    bones.SetRig(assets->Rig(rig));
  });
}

}  // namespace platform
