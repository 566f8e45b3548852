/*
 * Turns a table name into a loading data table and converts composite text columns into vectors,
 * colours and rectangles. LoadDataTable splits the name, registers the row classes, finds the
 * matching type by its prefixed class name, creates the table and starts the read. The float
 * parsers go through SplitFloats to SplitNumbers, while ParseColor32 calls SplitNumbers directly
 * with its own range check. The parsers hold no state; registration goes to the process-wide
 * DataRowRegistry.
 */
#include "core/datatable/DataTableExtension.h"

#include "core/constant/Constant.h"
#include "core/datatable/DREnemy.h"
#include "core/datatable/DREntity.h"
#include "core/datatable/DRFood.h"
#include "core/datatable/DRLevel.h"
#include "core/datatable/DRMusic.h"
#include "core/datatable/DRRole.h"
#include "core/datatable/DRScene.h"
#include "core/datatable/DRSound.h"
#include "core/datatable/DRUIForm.h"
#include "core/datatable/DRUISound.h"
#include "core/datatable/DRUpgrade.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataRowBase.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/TextRowReader.h"

#include <array>
#include <string>

namespace gobble::DataTableExtension {
namespace {

// Splits `value` at "," into exactly N numbers; false on any other count or a bad number.
template <size_t N, class Number, class Parse>
bool SplitNumbers(std::string_view value, std::array<Number, N>& out, Parse parse) {
  // Counts the components parsed so far. Testing it against N before parsing keeps out[i] inside
  // the array: with N = 2, "1,2,3" fills two slots and fails on the third pass. A trailing comma
  // leaves an empty last piece, which still counts as a component and is handed to parse.
  size_t i = 0;
  while (true) {
    size_t comma = value.find(',');
    if (i == N || !parse(value.substr(0, comma), out[i])) return false;
    ++i;
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  // Catches too few components: "1" with N = 2 leaves the loop with i at 1. The slots already
  // written keep their values, so callers use the array only after a true result.
  return i == N;
}

template <size_t N>
bool SplitFloats(std::string_view value, std::array<float, N>& out) {
  return SplitNumbers<N>(value, out, [](std::string_view t, float& f) {
    return platform::TextRowReader::ParseFloat(t, f);
  });
}

template <class Row>
void RegisterRow() {
  // This key has to be built the same way as className in LoadDataTable, or the lookup there
  // misses the row class.
  platform::DataRowRegistry::Instance().Register<Row>(std::string(DataRowClassPrefixName) +
                                                      std::string(Row::TableName));
}

}  // namespace

std::optional<glm::vec2> ParseVector2(std::string_view value) {
  std::array<float, 2> f{};
  if (!SplitFloats(value, f)) return std::nullopt;
  return glm::vec2(f[0], f[1]);
}

std::optional<glm::vec3> ParseVector3(std::string_view value) {
  std::array<float, 3> f{};
  if (!SplitFloats(value, f)) return std::nullopt;
  return glm::vec3(f[0], f[1], f[2]);
}

std::optional<glm::vec4> ParseVector4(std::string_view value) {
  std::array<float, 4> f{};
  if (!SplitFloats(value, f)) return std::nullopt;
  return glm::vec4(f[0], f[1], f[2], f[3]);
}

std::optional<glm::quat> ParseQuaternion(std::string_view value) {
  std::array<float, 4> f{};
  if (!SplitFloats(value, f)) return std::nullopt;
  return glm::quat(f[3], f[0], f[1], f[2]);  // written x, y, z, w; glm takes w first
}

std::optional<Rect> ParseRect(std::string_view value) {
  std::array<float, 4> f{};
  if (!SplitFloats(value, f)) return std::nullopt;
  return Rect{f[0], f[1], f[2], f[3]};
}

std::optional<Color> ParseColor(std::string_view value) {
  std::array<float, 4> f{};
  if (!SplitFloats(value, f)) return std::nullopt;
  return Color(f[0], f[1], f[2], f[3]);
}

std::optional<Color32> ParseColor32(std::string_view value) {
  std::array<uint8_t, 4> b{};
  bool ok = SplitNumbers<4>(value, b, [](std::string_view t, uint8_t& out) {
    int32_t v = 0;
    // Parsing into 32 bits first lets the range be checked before narrowing; a direct cast would
    // turn 256 into 0.
    if (!platform::TextRowReader::ParseInt32(t, v) || v < 0 || v > 255) return false;
    out = static_cast<uint8_t>(v);
    return true;
  });
  if (!ok) return std::nullopt;
  return Color32(b[0], b[1], b[2], b[3]);
}

// A new row class needs a line here before LoadDataTable can find it by name.
void RegisterDataRows() {
  RegisterRow<DREntity>();
  RegisterRow<DRMusic>();
  RegisterRow<DRScene>();
  RegisterRow<DRSound>();
  RegisterRow<DRUIForm>();
  RegisterRow<DRUISound>();
  RegisterRow<DRLevel>();
  RegisterRow<DREnemy>();
  RegisterRow<DRFood>();
  RegisterRow<DRRole>();
  RegisterRow<DRUpgrade>();
}

void LoadDataTable(platform::DataTableManager& dataTableManager, std::string_view dataTableName,
                   std::string_view dataTableAssetName, const platform::UserData& userData) {
  if (dataTableName.empty()) {
    platform::Log::Warning("Data table name is invalid.");
    return;
  }
  // "Food" is the table of DRFood; "Food_Second" a second table of DRFood named "Second".
  const size_t split = dataTableName.find('_');
  // Without an underscore split is npos, so substr takes the whole name and the instance name
  // stays empty. "Food_" also ends with an empty instance name, the same as "Food".
  std::string_view rowName = dataTableName.substr(0, split);
  std::string_view instanceName;
  if (split != std::string_view::npos) {
    instanceName = dataTableName.substr(split + 1);
    if (instanceName.find('_') != std::string_view::npos) {
      platform::Log::Warning("Data table name is invalid.");
      return;
    }
  }

  // Has to run before Find, so that the lookup also works when nothing has registered the rows
  // yet.
  RegisterDataRows();
  const std::string className = std::string(DataRowClassPrefixName) + std::string(rowName);
  const platform::DataRowType* rowType = platform::DataRowRegistry::Instance().Find(className);
  if (rowType == nullptr) {
    platform::Log::Warning("Can not get data row type with class name '{}'.", className);
    return;
  }

  // The manager warns when the table already exists; nothing is read twice into it.
  platform::DataTableBase* table = dataTableManager.CreateDataTable(*rowType, instanceName);
  if (table == nullptr) return;
  dataTableManager.ReadData(*table, std::string(dataTableAssetName),
                            Constant::AssetPriority::DataTableAsset, userData);
}

}  // namespace gobble::DataTableExtension
