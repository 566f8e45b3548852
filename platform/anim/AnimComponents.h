#pragma once
// Registers the animation components (Animator, BoneAnimation2D) with the object-tree
// component factory.
//
// With `assets`, the asset names in the files ("controller", "rig") are read through it while
// the tree loads, so every instance starts with its controller or rig; a file that fails is
// logged once with its name and its components stay idle. Without it those names can not be
// resolved: each one gives an Error naming the asset, and the components stay idle until code
// gives them a controller or rig.
#include "platform/anim/AnimationAssets.h"
#include "platform/engine/scene/ComponentFactory.h"

#include <memory>

namespace platform {

void RegisterAnimComponents(ComponentFactory& factory,
                            std::shared_ptr<AnimationAssets> assets = nullptr);

}  // namespace platform
