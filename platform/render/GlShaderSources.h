#pragma once
// The GLSL bodies of the GL renderer's programs (version line and precision come from
// GlShaderProgram). Written in the common subset of GLSL 3.30 core and GLSL ES 3.00.
//
// Attribute locations of the mesh program: 0 position, 1 normal, 2 colour, 3 uv, 4 and 5 the
// first blend shape's position and normal deltas, 6 and 7 the second's. Particle program:
// 0 quad corner, 1 centre and size, 2 colour, 3 rotation (radians), the last three per
// instance.
namespace platform::glsl {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;  // LIT defined: lit by the sun and ambient light
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace platform::glsl
