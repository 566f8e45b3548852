/*
 * Decodes composite column values by reading their parts in stored order into locals and assigning
 * the result once the last part has arrived. The float-based types share ReadFloats, while colour
 * bytes and ticks are read directly. A failed read stops at once, and nothing here rewinds the
 * reader over parts already consumed.
 */
#include "core/datatable/BinaryReaderExtension.h"

#include <array>

namespace gobble::BinaryReaderExtension {
namespace {

// Reads N floats into a scratch array first, so a short read leaves the caller's value as is.
template <size_t N>
bool ReadFloats(platform::BinaryReader& reader, std::array<float, N>& out) {
  for (float& f : out)
    if (!reader.ReadSingle(f)) return false;
  return true;
}

}  // namespace

bool ReadVector2(platform::BinaryReader& reader, glm::vec2& out) {
  std::array<float, 2> f{};
  if (!ReadFloats(reader, f)) return false;
  out = glm::vec2(f[0], f[1]);
  return true;
}

bool ReadVector3(platform::BinaryReader& reader, glm::vec3& out) {
  std::array<float, 3> f{};
  if (!ReadFloats(reader, f)) return false;
  out = glm::vec3(f[0], f[1], f[2]);
  return true;
}

bool ReadVector4(platform::BinaryReader& reader, glm::vec4& out) {
  std::array<float, 4> f{};
  if (!ReadFloats(reader, f)) return false;
  out = glm::vec4(f[0], f[1], f[2], f[3]);
  return true;
}

bool ReadQuaternion(platform::BinaryReader& reader, glm::quat& out) {
  std::array<float, 4> f{};
  if (!ReadFloats(reader, f)) return false;
  // Stored 0, 0, 0, 1 becomes quat(1, 0, 0, 0), the identity.
  out = glm::quat(f[3], f[0], f[1], f[2]);  // stored x, y, z, w; glm takes w first
  return true;
}

bool ReadRect(platform::BinaryReader& reader, Rect& out) {
  std::array<float, 4> f{};
  if (!ReadFloats(reader, f)) return false;
  out = Rect{f[0], f[1], f[2], f[3]};
  return true;
}

bool ReadColor(platform::BinaryReader& reader, Color& out) {
  std::array<float, 4> f{};
  if (!ReadFloats(reader, f)) return false;
  out = Color(f[0], f[1], f[2], f[3]);
  return true;
}

// Takes 4 bytes where ReadColor takes 16, so the reader chosen must match the column's type or the
// columns after it shift.
bool ReadColor32(platform::BinaryReader& reader, Color32& out) {
  std::array<uint8_t, 4> b{};
  for (uint8_t& v : b)
    if (!reader.ReadByte(v)) return false;
  out = Color32(b[0], b[1], b[2], b[3]);
  return true;
}

bool ReadDateTime(platform::BinaryReader& reader, int64_t& ticks) {
  // Read through a local so that ticks stays untouched whatever a failed read leaves behind.
  int64_t value = 0;
  if (!reader.ReadInt64(value)) return false;
  ticks = value;
  return true;
}

}  // namespace gobble::BinaryReaderExtension
