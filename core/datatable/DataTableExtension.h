#pragma once
// Table glue shared by every row class: the names and separators of the text encoding, the
// parsers of composite column types, the registration of the game's row classes, and
// LoadDataTable, which creates a table from its name and starts reading its asset.
#include "platform/framework/UserData.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {
class DataTableManager;
}

namespace gobble {

namespace DataTableExtension {

// A rectangle as tables write it: x, y, width, height.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool operator==(const Rect&) const = default;
};

// Colours of table columns: floats 0..1 (r, g, b, a); Color32 is bytes 0..255 (r, g, b, a).
using Color = glm::vec4;
using Color32 = glm::u8vec4;

// Row classes are registered under this prefix followed by the table name ("_Tavelon.DRFood").
inline constexpr const char* DataRowClassPrefixName = "_Tavelon.DR";
// Text rows are split at tabs; every field then loses its leading and trailing double quotes.
inline constexpr char DataSplitSeparators = '\t';
inline constexpr char DataTrimSeparators = '"';

// Composite columns in text form: components separated by ",", each a decimal number with
// optional surrounding spaces. Empty when the count of components or a component is wrong.
std::optional<glm::vec2> ParseVector2(std::string_view value);
std::optional<glm::vec3> ParseVector3(std::string_view value);
std::optional<glm::vec4> ParseVector4(std::string_view value);
// Written x, y, z, w.
std::optional<glm::quat> ParseQuaternion(std::string_view value);
std::optional<Rect> ParseRect(std::string_view value);
std::optional<Color> ParseColor(std::string_view value);
// Four integers 0..255.
std::optional<Color32> ParseColor32(std::string_view value);

// Registers the game's eleven row classes with platform::DataRowRegistry under
// DataRowClassPrefixName + table name. Idempotent; the game calls it once at start (static
// registration would be dropped by the linker from a static library), and LoadDataTable
// calls it too.
void RegisterDataRows();

// Creates the table named `dataTableName` ("Food", or "Food_Second" for a second table of the
// same row class named "Second") and reads it from `dataTableAssetName` at DataTableAsset
// priority, handing `userData` to the load notifications. An empty name or one with more
// than one "_" logs "Data table name is invalid."; a name without a registered row class logs
// "Can not get data row type with class name '...'."; both load nothing.
void LoadDataTable(platform::DataTableManager& dataTableManager, std::string_view dataTableName,
                   std::string_view dataTableAssetName, const platform::UserData& userData);

}  // namespace DataTableExtension
}  // namespace gobble
