#pragma once
// Readers of the composite column types in the binary row encoding: vectors, quaternions,
// rectangles and colours as consecutive little-endian floats (x, y, z, w / x, y, width,
// height / r, g, b, a), Color32 as four bytes, a date-time as a fixed 8-byte tick count.
// Every reader returns false, and leaves `out` untouched, when the data runs out.
#include "core/datatable/DataTableExtension.h"
#include "platform/framework/BinaryReader.h"

#include <cstdint>

namespace gobble::BinaryReaderExtension {

using DataTableExtension::Color;
using DataTableExtension::Color32;
using DataTableExtension::Rect;

bool ReadVector2(platform::BinaryReader& reader, glm::vec2& out);
bool ReadVector3(platform::BinaryReader& reader, glm::vec3& out);
bool ReadVector4(platform::BinaryReader& reader, glm::vec4& out);
bool ReadQuaternion(platform::BinaryReader& reader, glm::quat& out);
bool ReadRect(platform::BinaryReader& reader, Rect& out);
bool ReadColor(platform::BinaryReader& reader, Color& out);
bool ReadColor32(platform::BinaryReader& reader, Color32& out);
// Ticks: 100-nanosecond intervals since 0001-01-01 00:00:00.
bool ReadDateTime(platform::BinaryReader& reader, int64_t& ticks);

}  // namespace gobble::BinaryReaderExtension
