// The data-table parsers, text and binary, over the game's row classes: the first byte picks
// the table and the encoding, the rest is the table's data. A table parses whole or not at all,
// and never crashes.
#include "FuzzSupport.h"
#include "core/datatable/DataTableExtension.h"
#include "platform/framework/DataRowBase.h"
#include "platform/framework/DataTableManager.h"

#include <array>
#include <string>

namespace {

// The game's tables, by the number the first byte gives.
constexpr std::array<const char*, 11> kTables = {"Entity", "Music",   "Scene",  "Sound",
                                                 "UIForm", "UISound", "Level",  "Enemy",
                                                 "Food",   "Role",    "Upgrade"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gobble_fuzz::QuietConsole();
  gobble::DataTableExtension::RegisterDataRows();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t pick = data[0];
  const platform::DataRowType* type = platform::DataRowRegistry::Instance().Find(
      std::string(gobble::DataTableExtension::DataRowClassPrefixName) +
      kTables[(pick >> 1) % kTables.size()]);
  if (type == nullptr) __builtin_trap();
  const auto encoding =
      (pick & 1) != 0 ? platform::DataTableEncoding::Binary : platform::DataTableEncoding::Text;
  platform::DataTableBase table(*type, "");
  std::string error;
  const bool parsed = table.ParseData(gobble_fuzz::AsText(data + 1, size - 1), encoding, {}, error);
  // Whole or nothing: a table that failed keeps no row.
  if (!parsed && table.Count() != 0) __builtin_trap();
  for (const auto& row : table.Rows())
    if (table.GetDataRowBase(row->Id()) == nullptr) __builtin_trap();
  return 0;
}
