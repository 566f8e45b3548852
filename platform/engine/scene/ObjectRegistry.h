#pragma once
// The process-wide tables that resolve object and component handles. Every GameObject and
// every attached Component holds one id here while it is alive; destroying it (or reissuing
// it for pooled reuse) ends the id, and every handle to it reads as empty from then on.
// Frame-thread only, like the rest of the scene tree.
#include "platform/engine/scene/SlotTable.h"

namespace platform {

class GameObject;
class Component;

class ObjectRegistry {
 public:
  static SlotTable<GameObject>& Objects();
  static SlotTable<Component>& Components();
};

}  // namespace platform
