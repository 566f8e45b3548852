/*
 * Keeps one process-wide map from logic name to class identity and factory function, which
 * EntityManager asks through Has before a show and through Create when an object needs a new
 * logic.
 */
#include "platform/framework/EntityLogicRegistry.h"

#include "platform/engine/Log.h"

namespace platform {

EntityLogicRegistry& EntityLogicRegistry::Instance() {
  static EntityLogicRegistry registry;
  return registry;
}

bool EntityLogicRegistry::Register(std::string_view name, std::type_index type, CreateFn create) {
  if (name.empty() || create == nullptr) {
    Log::Warning("Entity logic type name is invalid.");
    return false;
  }
  // The map's std::less<> comparator accepts a string_view, so lookups build no string; one is
  // built only when an entry is stored.
  auto it = entries_.find(name);
  if (it != entries_.end()) {
    if (it->second.type == type) return true;
    Log::Warning("Entity logic type '{}' is already registered with another class.", name);
    return false;
  }
  entries_.emplace(std::string(name), Entry{type, create});
  return true;
}

bool EntityLogicRegistry::Has(std::string_view name) const {
  return entries_.find(name) != entries_.end();
}

std::unique_ptr<EntityLogic> EntityLogicRegistry::Create(std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  return it->second.create();
}

}  // namespace platform
