/*
 * Builds simple meshes in code. Vertices go in through one helper that keeps positions, normals,
 * UVs and colours the same length, and triangles through another that picks the winding from the
 * wanted normal. Curved surfaces come from a grid that is handed a function of (u, v), flat caps
 * from a fan around a centre vertex. Two further functions work on an existing mesh: one stores
 * per-vertex deltas as a blend shape, the other replaces the colours.
 */
#include "platform/render/MeshPrimitives.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Appends triangle (a, b, c) wound so that it faces `outward`. Ordering by the wanted normal
// rather than by hand keeps every generator below free of winding slips.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c, const glm::vec3& outward) {
  const glm::vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  // Swapping two corners reverses the cross product, so the callers may list b and c in either
  // order. The three vertices must already be in the mesh, as their positions are read here.
  if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Pushes to all four arrays together, because an index must mean the same vertex in each of them.
// The returned index counts from the start of the mesh, so shapes can be appended one after
// another.
uint32_t AddVertex(MeshData& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  m.colors.emplace_back(1.0f);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// A grid of (columns + 1) x (rows + 1) vertices from `at(u, v)` (u around, v upward, both
// 0..1), returning the index of its first vertex; quads face their vertex normals.
template <class At>
void AddGrid(MeshData& m, int columns, int rows, At at) {
  const auto first = static_cast<uint32_t>(m.positions.size());
  for (int r = 0; r <= rows; ++r) {
    // Runs to `columns` inclusive, so a surface that closes on itself has two vertices at the
    // seam, one with u = 0 and one with u = 1. Sharing one vertex there would squeeze the whole
    // texture backwards into the last column.
    for (int c = 0; c <= columns; ++c) {
      const float u = static_cast<float>(c) / static_cast<float>(columns);
      const float v = static_cast<float>(r) / static_cast<float>(rows);
      glm::vec3 p;
      glm::vec3 n;
      at(u, v, p, n);
      AddVertex(m, p, n, {u, v});
    }
  }
  const auto stride = static_cast<uint32_t>(columns + 1);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // Vertices are stored row by row. With 4 columns the stride is 5, so the quad at r = 1, c =
      // 2 of a grid starting at 0 has bl = 7, br = 8, tl = 12 and tr = 13.
      const uint32_t bl = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
      const uint32_t br = bl + 1;
      const uint32_t tl = bl + stride;
      const uint32_t tr = tl + 1;
      // The sum of the corner normals is enough for choosing a side, since only the sign of its
      // dot product is used; it needs no normalizing.
      const glm::vec3 outward = m.normals[bl] + m.normals[br] + m.normals[tl] + m.normals[tr];
      // Skip triangles that collapse at a pole.
      auto area = [&](uint32_t a, uint32_t b, uint32_t c2) {
        return glm::length(
            glm::cross(m.positions[b] - m.positions[a], m.positions[c2] - m.positions[a]));
      };
      if (area(bl, tl, tr) > 1e-10f) AddTriangle(m, bl, tl, tr, outward);
      if (area(bl, tr, br) > 1e-10f) AddTriangle(m, bl, tr, br, outward);
    }
  }
}

// The rim gets vertices of its own with the flat `normal`, so a cap meets the side of a cylinder
// in a hard edge. The same `normal` decides the winding, which lets one function make both upward
// and downward caps.
void AddDisc(MeshData& m, float radius, float y, const glm::vec3& normal, int segments) {
  const uint32_t centre = AddVertex(m, {0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
  const auto first = static_cast<uint32_t>(m.positions.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    const float x = std::cos(a);
    const float z = std::sin(a);
    // Maps the unit circle into the UV square: the rim point at angle 0 gets (1, 0.5), and the
    // centre vertex has (0.5, 0.5).
    AddVertex(m, {x * radius, y, z * radius}, normal, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
  }
  for (int s = 0; s < segments; ++s) {
    const auto i = first + static_cast<uint32_t>(s);
    AddTriangle(m, centre, i, i + 1, normal);
  }
}

}  // namespace

// Each face has four vertices of its own, 24 in all, because a corner shared by three faces could
// hold only one normal.
MeshData MeshPrimitives::Cube(float size) {
  MeshData m;
  const float h = size * 0.5f;
  struct Face {
    glm::vec3 n, up;
  };
  const Face faces[] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
                        {{1, 0, 0}, {0, 1, 0}},  {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};
  for (const Face& f : faces) {
    // Seen from outside (looking along -n) with `up` up, `right` points right.
    const glm::vec3 right = glm::cross(f.n, f.up);
    // n, right and up are perpendicular unit vectors, so each sum is a corner of a cube reaching
    // from -1 to 1, and h scales it to size. For the -Z face with size 1, right is +X and this
    // corner is (-0.5, -0.5, -0.5).
    const auto bl = AddVertex(m, (f.n - right - f.up) * h, f.n, {0, 0});
    const auto tl = AddVertex(m, (f.n - right + f.up) * h, f.n, {0, 1});
    const auto tr = AddVertex(m, (f.n + right + f.up) * h, f.n, {1, 1});
    const auto br = AddVertex(m, (f.n + right - f.up) * h, f.n, {1, 0});
    AddTriangle(m, bl, tl, tr, f.n);
    AddTriangle(m, bl, tr, br, f.n);
  }
  return m;
}

MeshData MeshPrimitives::Quad(float width, float height) {
  MeshData m;
  const glm::vec3 n(0, 0, -1);
  const float w = width * 0.5f;
  const float h = height * 0.5f;
  const auto bl = AddVertex(m, {-w, -h, 0}, n, {0, 0});
  const auto tl = AddVertex(m, {-w, h, 0}, n, {0, 1});
  const auto tr = AddVertex(m, {w, h, 0}, n, {1, 1});
  const auto br = AddVertex(m, {w, -h, 0}, n, {1, 0});
  AddTriangle(m, bl, tl, tr, n);
  AddTriangle(m, bl, tr, br, n);
  return m;
}

MeshData MeshPrimitives::Sphere(float radius, int segments, int rings) {
  // Three segments and two rings are the least that enclose a volume: a triangular equator between
  // two poles. The limits also keep the divisions in AddGrid away from zero.
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  MeshData m;
  AddGrid(m, segments, rings, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
    // v runs from the south pole at -90 degrees through the equator at v = 0.5 to the north pole
    // at +90 degrees.
    const float lat = (v - 0.5f) * glm::pi<float>();
    const float lon = u * glm::two_pi<float>();
    n = glm::vec3(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
    p = n * radius;
  });
  return m;
}

MeshData MeshPrimitives::Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  MeshData m;
  const float h = height * 0.5f;
  // A single row is enough for the straight side. Its normals have no Y part, so the side is
  // shaded round while the caps added below stay flat.
  AddGrid(m, segments, 1, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
    const float lon = u * glm::two_pi<float>();
    n = glm::vec3(std::cos(lon), 0.0f, std::sin(lon));
    p = glm::vec3(n.x * radius, -h + v * height, n.z * radius);
  });
  // Uses the same segment count as the side, so the rim points of cap and side coincide and no gap
  // shows.
  AddDisc(m, radius, h, {0, 1, 0}, segments);
  AddDisc(m, radius, -h, {0, -1, 0}, segments);
  return m;
}

MeshData MeshPrimitives::Capsule(float radius, float height, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2) & ~1;  // even, so that a ring sits on each end of the straight part
  // A height below 2 * radius leaves no straight part, and the result is a sphere of the given
  // radius that is taller than asked for.
  const float straight = std::max(height - 2.0f * radius, 0.0f);
  const float total = straight + 2.0f * radius;
  MeshData m;
  // One extra row: the equator appears twice, once at each end of the straight part.
  const int rows = rings + 1;
  AddGrid(m, segments, rows, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
    // Recovers the row number from v. Rounding matters because r / rows * rows may come out just
    // below r, and truncation would then pick the row beneath.
    const int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
    const bool upper = row > rings / 2;
    // With 16 rings, rows 0 to 8 form the lower half and rows 9 to 17 the upper half. Rows 8 and 9
    // both get latRow 8, the equator, and differ only in the shift along Y.
    const int latRow = upper ? row - 1 : row;
    const float lat =
        (static_cast<float>(latRow) / static_cast<float>(rings) - 0.5f) * glm::pi<float>();
    const float lon = u * glm::two_pi<float>();
    n = glm::vec3(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
    p = n * radius + glm::vec3(0.0f, upper ? straight * 0.5f : -straight * 0.5f, 0.0f);
  });
  // UVs run up the whole length, not per row.
  for (size_t i = 0; i < m.positions.size(); ++i)
    m.uvs[i].y = (m.positions[i].y + total * 0.5f) / total;
  return m;
}

bool MeshPrimitives::AddScaleBlendShape(MeshData& mesh, std::string name, const glm::vec3& scale,
                                        float inflate) {
  // Checked before anything is changed, so a refused call leaves the mesh as it was.
  if (mesh.blendShapes.size() >= static_cast<size_t>(Mesh::kMaxBlendShapes)) return false;
  // The deltas need one normal per vertex. Missing normals are computed and stay in the mesh
  // afterwards.
  if (mesh.normals.size() != mesh.positions.size())
    mesh.normals = Mesh::ComputeNormals(mesh.positions, mesh.indices);
  BlendShape shape;
  shape.name = std::move(name);
  shape.deltaPositions.reserve(mesh.positions.size());
  shape.deltaNormals.reserve(mesh.positions.size());
  // Used only as the divisor for normals, where a zero scale would divide by zero. Positions use
  // `scale` as given, so a zero still flattens that axis.
  const glm::vec3 safeScale = glm::max(glm::abs(scale), glm::vec3(1e-4f));
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const glm::vec3& p = mesh.positions[i];
    const glm::vec3& n = mesh.normals[i];
    // Stored as an offset from the base position. For p.x = 2, n.x = 1, scale 1.5 and inflate 0.1
    // the offset is 3 - 2 + 0.1 = 1.1.
    shape.deltaPositions.push_back(p * scale - p + n * inflate);
    // Normals of a scaled surface scale by the inverse.
    shape.deltaNormals.push_back(glm::normalize(n / safeScale) - n);
  }
  mesh.blendShapes.push_back(std::move(shape));
  return true;
}

// `assign` also sets the length, so the colours match the vertex count even if the mesh had none
// before. Alpha is replaced too.
void MeshPrimitives::Paint(MeshData& mesh, const glm::vec4& color) {
  mesh.colors.assign(mesh.positions.size(), color);
}

}  // namespace platform
