#pragma once
// The binary form of a mesh description, baked beside its JSON (HeroBody_Boy.mesh.json gets
// HeroBody_Boy.mesh.bin) so a run reads the vertex arrays in place of parsing a few hundred
// kilobytes of numbers.
//
// Layout, little-endian: the 8 bytes "GBMESH" 1 0; the 64-bit FNV-1a hash of the JSON file it
// was baked from; seven 32-bit counts (positions, normals, colours, uvs, indices, sub-meshes,
// blend shapes); the float arrays (3, 3, 4 and 2 per vertex), the indices, each sub-mesh as
// start and count; then each blend shape as a 32-bit name length, the name, its position and
// normal delta counts and their floats. The data ends exactly there.
//
// A binary is used only when its hash matches the JSON beside it, so an edited JSON whose
// binary was not baked again is read from the JSON as before.
#include "platform/render/Mesh.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class MeshBinary {
 public:
  // FNV-1a, 64 bits, over the bytes of the JSON description.
  static uint64_t SourceHash(std::string_view json);
  // "….mesh.json" to "….mesh.bin"; empty for any other name.
  static std::string BinaryNameFor(std::string_view assetName);

  static std::string Encode(const MeshData& data, uint64_t sourceHash);
  // False with a reason when the bytes are not a whole binary mesh or were baked from another
  // JSON (the hash differs); `out` is then left empty.
  static bool Decode(std::string_view bytes, uint64_t expectedHash, MeshData& out,
                     std::string& error);
};

}  // namespace platform
