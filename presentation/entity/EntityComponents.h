#pragma once
// Registers the scene components of the game's entity assets with the object-tree component
// factory: the id-indexed asset lists (ClipCollection, AnimPlayerCollection,
// AnimationCurveCollection, StringCollection, MaterialCollection, RendererCollection,
// GradientCollection, MeshCollection, TextureCollection, TransformCollection) and the small
// widgets (ForceFollow, AutoHide, ClipAutoPlay, SkeletonRestart). Call it once, beside the
// platform's Register*Components, before any entity template loads.
#include "platform/engine/scene/ComponentFactory.h"

namespace gobble {

void RegisterEntityComponents(platform::ComponentFactory& factory);

}  // namespace gobble
