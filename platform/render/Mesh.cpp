/*
 * Holds mesh data on the CPU and checks it, measures it and computes its normals. The constructor
 * accepts any data, so a caller that needs a valid mesh must ask Validate. Writes go through Edit,
 * which raises the version; together with the id from the shared counter, that lets a reader tell
 * which mesh it has seen and in what state.
 */
#include "platform/render/Mesh.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <atomic>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Atomic, so meshes made on different threads get different ids. Counting starts at 1, which
// leaves 0 free.
uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1);
}

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Mesh::Mesh(std::string name, MeshData data)
    : name_(std::move(name)), data_(std::move(data)), id_(NextMeshId()) {}

// The version rises when the reference is handed out, not when data is written. Writes through a
// kept reference do not raise it again, so call Edit anew for later changes.
MeshData& Mesh::Edit() {
  ++version_;
  return data_;
}

// The order matters: the vertex count is known to be above zero before later checks compare with
// it or print n - 1 as the last vertex.
std::string Mesh::Validate() const {
  const size_t n = data_.positions.size();
  if (n == 0) return "no vertices";
  if (n > std::numeric_limits<uint32_t>::max()) return "too many vertices";
  for (size_t i = 0; i < n; ++i)
    if (!Finite(data_.positions[i])) return fmt::format("position {} is not a finite number", i);
  if (!data_.normals.empty() && data_.normals.size() != n)
    return fmt::format("{} normals for {} vertices", data_.normals.size(), n);
  if (!data_.colors.empty() && data_.colors.size() != n)
    return fmt::format("{} colours for {} vertices", data_.colors.size(), n);
  if (!data_.uvs.empty() && data_.uvs.size() != n)
    return fmt::format("{} uvs for {} vertices", data_.uvs.size(), n);
  if (data_.indices.empty()) return "no triangles";
  if (data_.indices.size() % 3 != 0)
    return fmt::format("{} indices is not a whole number of triangles", data_.indices.size());
  for (size_t i = 0; i < data_.indices.size(); ++i)
    if (data_.indices[i] >= n)
      return fmt::format("index {} is {}, past the last vertex {}", i, data_.indices[i], n - 1);
  for (size_t s = 0; s < data_.subMeshes.size(); ++s) {
    const SubMesh& sm = data_.subMeshes[s];
    // Summed in 64 bits so it can't wrap: start 4294967295 plus count 3 would be 2 in 32 bits and
    // pass the range test.
    const uint64_t end = uint64_t{sm.indexStart} + sm.indexCount;
    if (sm.indexStart % 3 != 0 || sm.indexCount % 3 != 0 || end > data_.indices.size())
      return fmt::format("sub-mesh {} covers indices {}..{} of {}", s, sm.indexStart, end,
                         data_.indices.size());
  }
  if (data_.blendShapes.size() > static_cast<size_t>(kMaxBlendShapes))
    return fmt::format("{} blend shapes, at most {}", data_.blendShapes.size(), kMaxBlendShapes);
  for (const BlendShape& b : data_.blendShapes) {
    if (b.deltaPositions.size() != n)
      return fmt::format("blend shape '{}' has {} position deltas for {} vertices", b.name,
                         b.deltaPositions.size(), n);
    if (!b.deltaNormals.empty() && b.deltaNormals.size() != n)
      return fmt::format("blend shape '{}' has {} normal deltas for {} vertices", b.name,
                         b.deltaNormals.size(), n);
    for (const auto& d : b.deltaPositions)
      if (!Finite(d)) return fmt::format("blend shape '{}' has a non-finite delta", b.name);
  }
  return {};
}

std::vector<SubMesh> Mesh::SubMeshes() const {
  if (!data_.subMeshes.empty()) return data_.subMeshes;
  return {SubMesh{0, static_cast<uint32_t>(data_.indices.size())}};
}

// With duplicate names the first shape wins.
int Mesh::BlendShapeIndex(std::string_view name) const {
  for (size_t i = 0; i < data_.blendShapes.size(); ++i)
    if (data_.blendShapes[i].name == name) return static_cast<int>(i);
  return -1;
}

Bounds Mesh::LocalBounds() const {
  Bounds b;
  if (data_.positions.empty()) return b;
  // Starting from the first position keeps the origin out of the box: points with x from 5 to 7
  // give a minimum of 5, not 0. An empty mesh gives a zero box.
  b.min = b.max = data_.positions.front();
  for (const auto& p : data_.positions) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

void Mesh::RecalculateNormals() {
  // The normals are finished before Edit is called, so the data changes in one step and the
  // version rises once.
  std::vector<glm::vec3> normals = ComputeNormals(data_.positions, data_.indices);
  Edit().normals = std::move(normals);
}

std::vector<glm::vec3> Mesh::ComputeNormals(const std::vector<glm::vec3>& positions,
                                            const std::vector<uint32_t>& indices) {
  std::vector<glm::vec3> normals(positions.size(), glm::vec3(0.0f));
  // Leftover indices that don't make a whole triangle are skipped, as are triangles with an index
  // out of range, so this also works on data that has not been validated.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i];
    const uint32_t b = indices[i + 1];
    const uint32_t c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Front faces wind clockwise seen from outside in this left-handed frame (+X right, +Y up,
    // +Z forward), which makes the plain cross product (b - a) x (c - a) point outward.
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    // The cross product is left unnormalised: its length is twice the triangle's area, so larger
    // triangles weigh more in the sum. For a (0,0,0), b (0,1,0), c (1,0,0) it is (0,0,-1), facing
    // a viewer who looks along +Z.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) {
    const float len = glm::length(n);
    // A vertex used by no triangle, or whose sums cancel out, has no direction to normalise; it
    // gets straight up instead of a division by zero.
    n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  return normals;
}

}  // namespace platform
