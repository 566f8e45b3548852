#pragma once
// A triangle mesh: per-vertex positions, normals, colours and texture coordinates, index
// lists split into sub-meshes (one per material slot of a renderer), and up to two blend
// shapes (morph targets) given as per-vertex position and normal deltas.
//
// The data stays on the CPU, so logic and tests can read it without a GPU; the GL renderer
// uploads it on first use and again whenever Edit() was called. Blend-shape weights belong to
// the renderer that draws the mesh, not to the mesh, so many bodies can share one mesh.
//
// A mesh is valid when every per-vertex list that is present has one entry per position,
// indices come in threes and lie in range, sub-meshes cover ranges of the index list and each
// blend shape has one delta per vertex. Normals, colours and UVs may be left empty: the
// renderer then uses computed normals, white and (0, 0).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct BlendShape {
  std::string name;
  std::vector<glm::vec3> deltaPositions;
  std::vector<glm::vec3> deltaNormals;  // may be empty: normals stay as they are
};

struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> colors;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;
  // Empty: one sub-mesh over all indices.
  std::vector<SubMesh> subMeshes;
  std::vector<BlendShape> blendShapes;
};

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
};

class Mesh {
 public:
  static constexpr int kMaxBlendShapes = 2;

  explicit Mesh(std::string name = {}, MeshData data = {});
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& Name() const { return name_; }
  const MeshData& Data() const { return data_; }
  // Write access. Marks the mesh changed at once, so make all edits before the next draw.
  MeshData& Edit();

  // Empty when valid, else what is wrong (first problem found).
  std::string Validate() const;
  bool IsValid() const { return Validate().empty(); }

  size_t VertexCount() const { return data_.positions.size(); }
  size_t TriangleCount() const { return data_.indices.size() / 3; }
  // The sub-meshes as drawn (one covering all indices when none are given).
  std::vector<SubMesh> SubMeshes() const;
  size_t SubMeshCount() const { return data_.subMeshes.empty() ? 1 : data_.subMeshes.size(); }

  int BlendShapeCount() const { return static_cast<int>(data_.blendShapes.size()); }
  // Index of the blend shape with that name, or -1.
  int BlendShapeIndex(std::string_view name) const;

  // Axis-aligned bounds of the positions (of the base shape).
  Bounds LocalBounds() const;

  // Smooth normals from the triangles (area-weighted), replacing any given normals.
  void RecalculateNormals();
  static std::vector<glm::vec3> ComputeNormals(const std::vector<glm::vec3>& positions,
                                               const std::vector<uint32_t>& indices);

  // True for the cube that stands in for a mesh that failed to load.
  bool IsPlaceholder() const { return placeholder_; }
  void MarkPlaceholder() { placeholder_ = true; }

  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }

 private:
  std::string name_;
  MeshData data_;
  uint64_t id_;
  uint64_t version_ = 1;
  bool placeholder_ = false;
};

}  // namespace platform
