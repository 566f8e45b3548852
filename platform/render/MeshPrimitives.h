#pragma once
// Procedural meshes: the unit cube (also the placeholder for a mesh that failed to load), a
// quad, a UV sphere, a cylinder and a capsule, plus a helper that adds a blend shape which
// scales and inflates a mesh (how a body gets its thin and fat shapes without modelled art).
//
// All are centred on the origin, wound clockwise seen from outside (this engine's front
// faces), with unit normals, white vertex colours and UVs across each face or around the body.
#include "platform/render/Mesh.h"

#include <string>

namespace platform {

class MeshPrimitives {
 public:
  static MeshData Cube(float size = 1.0f);
  // In the XY plane, facing -Z (a camera at -Z looking forward sees its front).
  static MeshData Quad(float width = 1.0f, float height = 1.0f);
  static MeshData Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // Along Y, with caps.
  static MeshData Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  // Along Y; `height` is the whole length including both round ends (at least 2 * radius).
  static MeshData Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                          int rings = 16);

  // Adds a blend shape whose full weight moves each vertex p to p * scale + normal * inflate
  // (about the mesh origin). Fails (false) when the mesh already has the maximum number of
  // blend shapes.
  static bool AddScaleBlendShape(MeshData& mesh, std::string name, const glm::vec3& scale,
                                 float inflate);
  // Sets every vertex colour.
  static void Paint(MeshData& mesh, const glm::vec4& color);
};

}  // namespace platform
