/*
 * Numbers types densely from 0 in order of first request, so a slot can directly index the cast
 * tables.
 */
#include "platform/engine/scene/ComponentCast.h"

#include <typeindex>
#include <unordered_map>

namespace platform::component_cast {
namespace {

std::unordered_map<std::type_index, int>& Slots() {
  static std::unordered_map<std::type_index, int> slots;
  return slots;
}

}  // namespace

int SlotOf(const std::type_info& type) {
  auto& slots = Slots();
  // The size is read before insertion; a known type ignores it.
  const auto [it, added] = slots.try_emplace(std::type_index(type), static_cast<int>(slots.size()));
  return it->second;
}

int SlotCount() {
  return static_cast<int>(Slots().size());
}

}  // namespace platform::component_cast
