#include "platform/engine/scene/ObjectRegistry.h"

namespace platform {

// The tables are never destroyed: objects owned by static scenes may still unregister during
// static destruction, after a function-local table would already be gone.
SlotTable<GameObject>& ObjectRegistry::Objects() {
  static auto* table = new SlotTable<GameObject>();
  return *table;
}

SlotTable<Component>& ObjectRegistry::Components() {
  static auto* table = new SlotTable<Component>();
  return *table;
}

}  // namespace platform
