/*
 * Turns mesh arrays into one flat byte string and back. Encode writes the fields in a fixed order
 * through the Put helpers, and Decode walks the same order with a Cursor, so a change to one side
 * needs its twin in the other, or files already baked are misread. Decode builds into a local mesh
 * and hands it over only once the bytes are used up exactly. SourceHash supplies the number that
 * ties a binary to its JSON: Encode stores it, and Decode compares it before reading any count.
 */
#include "platform/render/MeshBinary.h"

#include <cstring>

namespace platform {
namespace {

// Exactly eight bytes with no terminator, so sizeof kMagic is the length written, compared and
// skipped. The zero at the end is why Encode builds its string with an explicit length.
constexpr char kMagic[8] = {'G', 'B', 'M', 'E', 'S', 'H', 1, 0};
// Far above any mesh the game draws; a count beyond it is damage, not data.
constexpr uint32_t kMaxCount = 1u << 24;

// Shifting the value rather than copying memory keeps the byte order the same on any machine:
// 0x01020304 goes out as 04 03 02 01.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}

void PutU64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}

// The bit pattern is copied, not the value converted, so a float comes back from Cursor::Floats
// bit for bit.
void PutFloats(std::string& out, const float* values, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint32_t bits = 0;
    std::memcpy(&bits, &values[i], sizeof bits);
    PutU32(out, bits);
  }
}

// Reads forward through a view it does not own. at_ never passes the end of bytes_, so the
// subtraction in the bounds checks can not wrap below zero.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  // On a short read neither v nor the position changes. The cast through unsigned char stops a
  // byte of 0x80 or more from being sign-extended over the higher bytes.
  bool U32(uint32_t& v) {
    if (bytes_.size() - at_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
    at_ += 4;
    return true;
  }
  // The low half comes first, matching PutU64.
  bool U64(uint64_t& v) {
    uint32_t lo = 0;
    uint32_t hi = 0;
    if (!U32(lo) || !U32(hi)) return false;
    v = static_cast<uint64_t>(hi) << 32 | lo;
    return true;
  }
  // v is written even when it is over the limit, so callers must go by the result and not by v.
  bool Count(uint32_t& v) { return U32(v) && v <= kMaxCount; }
  // `count` floats into `out`, which must hold them.
  bool Floats(float* out, size_t count) {
    // Dividing what is left, instead of multiplying count by 4, can not overflow. With the room
    // proven here, the U32 calls below can go unchecked.
    if ((bytes_.size() - at_) / 4 < count) return false;
    for (size_t i = 0; i < count; ++i) {
      uint32_t bits = 0;
      U32(bits);
      std::memcpy(&out[i], &bits, sizeof bits);
    }
    return true;
  }
  bool Bytes(std::string& out, size_t count) {
    if (bytes_.size() - at_ < count) return false;
    out.assign(bytes_.substr(at_, count));
    at_ += count;
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }
  // Whether `count` items of `size` bytes are still there, checked before anything is sized.
  bool Holds(size_t count, size_t size) const { return (bytes_.size() - at_) / size >= count; }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

template <class Vec>
bool ReadVectors(Cursor& in, std::vector<Vec>& out, uint32_t count) {
  // Asked before resize, so a damaged count can not make a short file claim a huge allocation.
  if (!in.Holds(count, sizeof(Vec))) return false;
  out.resize(count);
  // Treats the vectors as one run of floats, which needs Vec to be tightly packed: 10 vec3 entries
  // are read as 30 floats.
  return in.Floats(reinterpret_cast<float*>(out.data()),
                   static_cast<size_t>(count) * Vec::length());
}

template <class Vec>
void WriteVectors(std::string& out, const std::vector<Vec>& values) {
  PutFloats(out, reinterpret_cast<const float*>(values.data()), values.size() * Vec::length());
}

}  // namespace

uint64_t MeshBinary::SourceHash(std::string_view json) {
  uint64_t h = 14695981039346656037ull;
  for (char c : json) {
    // Through unsigned char, since a negative char would flip the upper 56 bits of the hash as
    // well. The multiplication wraps modulo 2^64 by design of the hash.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

std::string MeshBinary::BinaryNameFor(std::string_view assetName) {
  constexpr std::string_view kJson = ".mesh.json";
  // With "<=", a name that is nothing but the suffix gives an empty result too; "a.mesh.json"
  // becomes "a.mesh.bin".
  if (assetName.size() <= kJson.size() ||
      assetName.substr(assetName.size() - kJson.size()) != kJson)
    return {};
  return std::string(assetName.substr(0, assetName.size() - kJson.size())) + ".mesh.bin";
}

std::string MeshBinary::Encode(const MeshData& data, uint64_t sourceHash) {
  std::string out(kMagic, sizeof kMagic);
  PutU64(out, sourceHash);
  for (size_t n : {data.positions.size(), data.normals.size(), data.colors.size(), data.uvs.size(),
                   data.indices.size(), data.subMeshes.size(), data.blendShapes.size()})
    PutU32(out, static_cast<uint32_t>(n));
  WriteVectors(out, data.positions);
  WriteVectors(out, data.normals);
  WriteVectors(out, data.colors);
  WriteVectors(out, data.uvs);
  for (uint32_t i : data.indices) PutU32(out, i);
  for (const SubMesh& s : data.subMeshes) {
    PutU32(out, s.indexStart);
    PutU32(out, s.indexCount);
  }
  for (const BlendShape& b : data.blendShapes) {
    PutU32(out, static_cast<uint32_t>(b.name.size()));
    out += b.name;
    PutU32(out, static_cast<uint32_t>(b.deltaPositions.size()));
    PutU32(out, static_cast<uint32_t>(b.deltaNormals.size()));
    WriteVectors(out, b.deltaPositions);
    WriteVectors(out, b.deltaNormals);
  }
  return out;
}

bool MeshBinary::Decode(std::string_view bytes, uint64_t expectedHash, MeshData& out,
                        std::string& error) {
  // Cleared first, so each failing return below leaves the caller an empty mesh.
  out = MeshData{};
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "not a binary mesh";
    return false;
  }
  Cursor in(bytes.substr(sizeof kMagic));
  uint64_t hash = 0;
  if (!in.U64(hash)) {
    error = "cut short";
    return false;
  }
  if (hash != expectedHash) {
    error = "baked from another version of the JSON";
    return false;
  }
  uint32_t n[7] = {};
  bool ok = true;
  // After the first bad count the rest are not read and stay 0.
  for (uint32_t& count : n) ok = ok && in.Count(count);
  MeshData m;
  ok = ok && ReadVectors(in, m.positions, n[0]) && ReadVectors(in, m.normals, n[1]) &&
       ReadVectors(in, m.colors, n[2]) && ReadVectors(in, m.uvs, n[3]);
  // Both checks start from the same position, so they only bound the two allocations. Data with
  // room for either list but not for both is caught by the U32 reads.
  if (ok && in.Holds(n[4], 4) && in.Holds(n[5], 8)) {
    m.indices.resize(n[4]);
    for (uint32_t& i : m.indices) ok = ok && in.U32(i);
    m.subMeshes.resize(ok ? n[5] : 0);
    for (SubMesh& s : m.subMeshes) ok = ok && in.U32(s.indexStart) && in.U32(s.indexCount);
  } else {
    ok = false;
  }
  // Shapes are appended as they are read and not sized from n[6], so a false count costs no memory
  // before the data runs out.
  for (uint32_t b = 0; ok && b < n[6]; ++b) {
    BlendShape shape;
    uint32_t nameLength = 0;
    uint32_t positions = 0;
    uint32_t normals = 0;
    ok = in.Count(nameLength) && in.Bytes(shape.name, nameLength) && in.Count(positions) &&
         in.Count(normals) && ReadVectors(in, shape.deltaPositions, positions) &&
         ReadVectors(in, shape.deltaNormals, normals);
    if (ok) m.blendShapes.push_back(std::move(shape));
  }
  // Leftover bytes are refused as well: they mean the counts and the data disagree.
  if (!ok || !in.AtEnd()) {
    error = ok ? "bytes left over after the data" : "cut short or a count out of range";
    return false;
  }
  out = std::move(m);
  return true;
}

}  // namespace platform
