/*
 * Keeps component types in a map ordered by name, which Create and the listing read. Registration
 * checks an entry fully before inserting, so a refused one leaves the map unchanged.
 */
#include "platform/engine/scene/ComponentFactory.h"

#include "platform/engine/Log.h"

namespace platform {

bool ComponentFactory::Register(Entry entry) {
  if (entry.typeName.empty() || entry.create == nullptr || entry.clone == nullptr) {
    Log::Warning(
        "Component type '{}' can not be registered: it needs a name, a create and a "
        "clone function.",
        entry.typeName);
    return false;
  }
  if (entries_.count(entry.typeName) != 0) {
    Log::Warning("Component type '{}' is registered already; the first registration stays.",
                 entry.typeName);
    return false;
  }
  // The key is its own copy, because moving the entry takes its typeName along.
  std::string name = entry.typeName;
  entries_.emplace(std::move(name), std::move(entry));
  return true;
}

// The pointer survives later registrations, since map nodes do not move.
const ComponentFactory::Entry* ComponentFactory::Find(std::string_view typeName) const {
  auto it = entries_.find(typeName);
  return it != entries_.end() ? &it->second : nullptr;
}

std::unique_ptr<Component> ComponentFactory::Create(std::string_view typeName) const {
  const Entry* entry = Find(typeName);
  return entry != nullptr ? entry->create() : nullptr;
}

// Names come out sorted, whatever the registration order.
std::vector<std::string> ComponentFactory::TypeNames() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

}  // namespace platform
