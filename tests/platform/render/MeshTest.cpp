// Mesh validation, the procedural primitives' winding and the scale blend shape.
#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace platform;

// The smallest valid mesh: no normals, colours, uvs or sub-meshes, which may all be absent. The
// corners are ordered so that the cross product of the edges points to -Z.
MeshData Triangle() {
  MeshData m;
  m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  m.indices = {0, 1, 2};
  return m;
}

// One way to spoil a valid triangle, and the fragment Validate must then report. breakIt edits the
// data in place.
struct ValidateCase {
  const char* name;
  std::function<void(MeshData&)> breakIt;
  const char* expected;  // part of the reason; empty: valid
};

TEST(Mesh, ValidateNamesTheFirstProblem) {
  const ValidateCase cases[] = {
      {"valid", [](MeshData&) {}, ""},
      {"no vertices", [](MeshData& m) { m.positions.clear(); }, "no vertices"},
      {"no triangles", [](MeshData& m) { m.indices.clear(); }, "no triangles"},
      {"partial triangle", [](MeshData& m) { m.indices.push_back(0); }, "whole number"},
      {"index past end", [](MeshData& m) { m.indices[1] = 3; }, "past the last vertex"},
      {"normals count",
       [](MeshData& m) {
         m.normals = {{0, 0, -1}};
       },
       "1 normals for 3"},
      {"colours count", [](MeshData& m) { m.colors.resize(4); }, "4 colours for 3"},
      {"uvs count", [](MeshData& m) { m.uvs.resize(2); }, "2 uvs for 3"},
      {"nan position", [](MeshData& m) { m.positions[2].y = std::nanf(""); }, "finite"},
      {"sub-mesh past end",
       [](MeshData& m) {
         // Asks for six indices where the list has only three.
         m.subMeshes = {{0, 6}};
       },
       "sub-mesh 0"},
      {"shape deltas",
       [](MeshData& m) {
         m.blendShapes = {{"Fat", {{0, 0, 0}}, {}}};
       },
       "'Fat' has 1 position deltas"},
      {"three shapes",
       [](MeshData& m) {
         // Each of the three shapes is sound by itself, with one delta per vertex, so only their
         // number can be at fault.
         BlendShape b{"S", std::vector<glm::vec3>(3), {}};
         m.blendShapes = {b, b, b};
       },
       "at most 2"},
  };
  for (const auto& c : cases) {
    // Each case starts from a new triangle, so that it carries one fault and not those of earlier
    // cases. The Mesh constructor takes broken data as it is; only Validate reports it.
    MeshData data = Triangle();
    c.breakIt(data);
    const Mesh mesh("M", data);
    const std::string why = mesh.Validate();
    // The valid case needs its own branch: searching for an empty string succeeds in any text, so
    // find would accept a mesh that was wrongly refused.
    if (std::string(c.expected).empty()) {
      EXPECT_EQ(why, "") << c.name;
    } else {
      EXPECT_NE(why.find(c.expected), std::string::npos) << c.name << ": " << why;
    }
  }
}

TEST(Mesh, EditMovesTheVersionOnAndSubMeshesDefaultToAll) {
  Mesh mesh("M", Triangle());
  const uint64_t v = mesh.Version();
  // Asking for Edit() is what raises the version, so code that remembers the old number can tell
  // that the data may have changed.
  mesh.Edit().positions[0].x = 0.5f;
  EXPECT_GT(mesh.Version(), v);
  // No sub-meshes were given, so the mesh reports a single one that covers all three indices.
  ASSERT_EQ(mesh.SubMeshes().size(), 1u);
  EXPECT_EQ(mesh.SubMeshes()[0].indexCount, 3u);
  EXPECT_NE(Mesh("A").Id(), Mesh("B").Id());
}

// Every triangle of a primitive faces the way its vertex normals point: the winding the GL
// renderer culls by, so a slip here would make the surface vanish.
TEST(MeshPrimitives, TrianglesFaceOutwardWithUnitNormals) {
  const std::pair<const char*, MeshData> shapes[] = {
      {"cube", MeshPrimitives::Cube(2.0f)},
      {"quad", MeshPrimitives::Quad(1.0f, 2.0f)},
      {"sphere", MeshPrimitives::Sphere(0.5f, 12, 8)},
      {"cylinder", MeshPrimitives::Cylinder(0.5f, 2.0f, 12)},
      {"capsule", MeshPrimitives::Capsule(0.5f, 3.0f, 12, 8)},
  };
  for (const auto& [name, m] : shapes) {
    const Mesh mesh(name, m);
    // Validate comes first, because the loops below index positions and normals without checking.
    ASSERT_EQ(mesh.Validate(), "") << name;
    ASSERT_GT(mesh.TriangleCount(), 0u) << name;
    for (const auto& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << name;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const glm::vec3& a = m.positions[m.indices[i]];
      const glm::vec3& b = m.positions[m.indices[i + 1]];
      const glm::vec3& c = m.positions[m.indices[i + 2]];
      const glm::vec3 face = glm::cross(b - a, c - a);
      // The sum of the three corner normals stands for the direction of the surface, since on a
      // curved shape no single corner has to match the flat face.
      const glm::vec3 given =
          m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
      // Strictly above zero, so a triangle with no area fails too, for instance one collapsed at
      // the pole of a sphere.
      ASSERT_GT(glm::dot(face, given), 0.0f) << name << " triangle " << i / 3;
    }
  }
}

TEST(MeshPrimitives, CapsuleSpansItsHeightAndCubeItsSize) {
  const Mesh capsule("c", MeshPrimitives::Capsule(0.5f, 3.0f, 16, 8));
  // The height includes the round ends: 3 units run from -1.5 to 1.5, of which the two caps of
  // radius 0.5 take one unit.
  EXPECT_NEAR(capsule.LocalBounds().min.y, -1.5f, 1e-5f);
  EXPECT_NEAR(capsule.LocalBounds().max.y, 1.5f, 1e-5f);
  EXPECT_NEAR(capsule.LocalBounds().max.x, 0.5f, 1e-5f);
  const Mesh cube("b", MeshPrimitives::Cube(2.0f));
  EXPECT_EQ(cube.LocalBounds().Size(), glm::vec3(2.0f));
  EXPECT_EQ(cube.VertexCount(), 24u);
}

TEST(MeshPrimitives, ScaleBlendShapeReachesTheScaledBodyAtFullWeight) {
  MeshData m = MeshPrimitives::Sphere(1.0f, 8, 6);
  ASSERT_TRUE(MeshPrimitives::AddScaleBlendShape(m, "Fat", {2.0f, 1.0f, 2.0f}, 0.0f));
  // Scale 1 leaves the shape alone, so this morph is inflation only: each vertex of the unit
  // sphere moves 0.25 outward, to a length of 1.25.
  ASSERT_TRUE(MeshPrimitives::AddScaleBlendShape(m, "Puffy", {1.0f, 1.0f, 1.0f}, 0.25f));
  // A mesh holds at most two shapes. The third is refused with false and must leave the data
  // valid, which Validate confirms below.
  EXPECT_FALSE(MeshPrimitives::AddScaleBlendShape(m, "Third", {1.0f, 1.0f, 1.0f}, 0.0f));
  const Mesh mesh("s", m);
  ASSERT_EQ(mesh.Validate(), "");
  EXPECT_EQ(mesh.BlendShapeIndex("Puffy"), 1);
  EXPECT_EQ(mesh.BlendShapeIndex("Thin"), -1);
  for (size_t i = 0; i < m.positions.size(); ++i) {
    // Adding the whole delta is the shape at weight 1, where x must have doubled and y must be
    // unchanged.
    const glm::vec3 fat = m.positions[i] + m.blendShapes[0].deltaPositions[i];
    EXPECT_NEAR(fat.x, m.positions[i].x * 2.0f, 1e-5f);
    EXPECT_NEAR(fat.y, m.positions[i].y, 1e-5f);
    const glm::vec3 puffy = m.positions[i] + m.blendShapes[1].deltaPositions[i];
    EXPECT_NEAR(glm::length(puffy), 1.25f, 1e-4f);
    // The fat body's normals stay unit length and lean toward the poles.
    const glm::vec3 n = m.normals[i] + m.blendShapes[0].deltaNormals[i];
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    // Normals scale by the inverse: widening x by 2 halves the normal's x before it is made unit
    // length again. A normal (0.6, 0.8, 0) becomes (0.3, 0.8, 0), then about (0.35, 0.94, 0).
    EXPECT_LE(std::abs(n.x), std::abs(m.normals[i].x) + 1e-5f);
  }
}

}  // namespace
