#pragma once
// Shows, hides, attaches and pools entities in their entity groups. Registered now so that
// the registry holds it; its operations are filled in by the world and screens work.
#include "platform/framework/ServiceComponent.h"

namespace platform {

class EntityManager : public ServiceComponent {};

}  // namespace platform
