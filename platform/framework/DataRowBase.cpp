/*
 * Holds the single shared registry of row classes and looks them up by name or type.
 */
#include "platform/framework/DataRowBase.h"

namespace platform {

DataRowRegistry& DataRowRegistry::Instance() {
  static DataRowRegistry registry;
  return registry;
}

const DataRowType* DataRowRegistry::Find(std::string_view name) const {
  auto it = rows_.find(name);
  return it == rows_.end() ? nullptr : &it->second;
}

// Scans every entry, because the map is keyed by name.
const DataRowType* DataRowRegistry::Find(std::type_index type) const {
  for (const auto& [name, row] : rows_)
    if (row.type == type) return &row;
  return nullptr;
}

}  // namespace platform
