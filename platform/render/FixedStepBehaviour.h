#pragma once
// Base of scene components with physics-rate work: a Component that is a FixedStepListener,
// so the RenderSystem calls its FixedStep in each fixed step of the frame loop (50 a second
// of game time) while it is live, before the frame's updates.
#include "platform/engine/scene/Component.h"
#include "platform/render/FixedStepListener.h"

namespace platform {

class FixedStepBehaviour : public Component, public FixedStepListener {};

}  // namespace platform
