#pragma once
// The main camera and the prioritised virtual cameras that frame the hero. Registered now so that
// GameEntry finds it; its state and operations come with the camera work.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class CameraRigComponent : public platform::ServiceComponent {};

}  // namespace gobble
