/*
 * Holds the GLSL for three vertex and fragment pairs: meshes, the sky gradient and particles. The
 * bodies have no version line, so they compile only after GlShaderProgram::Build has put one in
 * front, followed by the defines. The fog function is a macro of string literals pasted into both
 * the mesh and particle fragment bodies, so the two fade by the same formula and read the same two
 * fog uniforms. Mesh features are switched by defines, while the particle pair has no switches and
 * samples its texture and applies fog in every build.
 */
#include "platform/render/GlShaderSources.h"

namespace platform::glsl {

// Fog as a factor: 1 keeps the surface colour, 0 is all fog. Mode 0 off, 1 linear, 2
// exponential, 3 exponential squared.
#define GOBBLE_FOG_FUNCTION                                                                    \
  "uniform vec4 uFogColor;\n"                                                                  \
  "uniform vec4 uFogParams;\n"                                                                 \
  "float FogFactor(float d) {\n"                                                               \
  "  if (uFogParams.x < 0.5) return 1.0;\n"                                                    \
  "  if (uFogParams.x < 1.5)\n"                                                                \
  "    return clamp((uFogParams.w - d) / max(uFogParams.w - uFogParams.z, 1e-4), 0.0, 1.0);\n" \
  "  if (uFogParams.x < 2.5) return exp(-uFogParams.y * d);\n"                                 \
  "  float x = uFogParams.y * d;\n"                                                            \
  "  return exp(-x * x);\n"                                                                    \
  "}\n"

// The outputs sit behind the same defines as the inputs of kMeshFragment, so both stages need the
// same define list or an input may have no matching output and the link fails. Shape deltas are
// added in model space, before uModel: a delta of (0, 2, 0) at weight 0.5 raises the vertex by 1.
// vNormal leaves here unnormalised, since interpolation would change its length anyway; the
// fragment stage normalises it.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec3 aShape0Position;
layout(location = 5) in vec3 aShape0Normal;
layout(location = 6) in vec3 aShape1Position;
layout(location = 7) in vec3 aShape1Normal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec2 uShapeWeights;  // 0..1
uniform vec4 uMainTexST;     // xy scale, zw offset
out vec4 vColor;
#ifdef LIT
out vec3 vNormal;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef FOG
out float vViewDistance;
#endif
void main() {
  vec3 p = aPosition + aShape0Position * uShapeWeights.x + aShape1Position * uShapeWeights.y;
  vec4 world = uModel * vec4(p, 1.0);
  vColor = aColor;
#ifdef LIT
  vec3 n = aNormal + aShape0Normal * uShapeWeights.x + aShape1Normal * uShapeWeights.y;
  vNormal = uNormalMatrix * n;
#endif
#ifdef TEXTURED
  vUv = aUv * uMainTexST.xy + uMainTexST.zw;
#endif
#ifdef FOG
  vViewDistance = length(world.xyz - uCameraPosition);
#endif
  gl_Position = uViewProjection * world;
}
)";

// A software rasteriser runs every line of a fragment shader, uniform branches included, so
// each mesh program is built without what its draws do not use: LIT, TEXTURED (an untextured
// material samples white) and FOG are defined per variant.
const char* const kMeshFragment = R"(
in vec4 vColor;
#ifdef LIT
in vec3 vNormal;
#endif
#ifdef TEXTURED
in vec2 vUv;
#endif
#ifdef FOG
in float vViewDistance;
#endif
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uLightDirection;  // unit, toward the light
uniform vec3 uLightColor;      // colour times intensity; black when the light is off
uniform vec3 uAmbient;
)" GOBBLE_FOG_FUNCTION R"(
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 albedo = uColor * vColor;
#ifdef TEXTURED
  albedo *= texture(uMainTex, vUv);
#endif
#ifdef LIT
  float len = length(vNormal);
  vec3 n = len > 1e-6 ? vNormal / len : vec3(0.0, 1.0, 0.0);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, uLightDirection), 0.0);
  vec3 rgb = albedo.rgb * (uAmbient + uLightColor * diffuse);
#else
  vec3 rgb = albedo.rgb;
#endif
#ifdef FOG
  rgb = mix(uFogColor.rgb, rgb, FogFactor(vViewDistance));
#endif
  fragColor = vec4(rgb, albedo.a);
}
)";

// One triangle that covers the whole viewport, drawn without vertex data.
const char* const kSkyVertex = R"(
out float vHeight;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vHeight = corner.y * 0.5 + 0.5;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// vHeight is 0 at the bottom edge of the viewport and 1 at the top, although the triangle's upper
// corner, at y = 3, carries 2. Halfway up, the two colours mix equally.
const char* const kSkyFragment = R"(
in float vHeight;
uniform vec4 uBottom;
uniform vec4 uTop;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = mix(uBottom, uTop, clamp(vHeight, 0.0, 1.0));
}
)";

// The corner is rotated and scaled in the quad's own plane, then laid along the camera's right and
// up axes, which keeps the quad facing the camera. With rotation 0 and size 2, corner (0.5, 0.5)
// lands one unit right and one unit up from the centre; its texture coordinate before scale and
// offset is (1, 1).
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec4 uMainTexST;
out vec2 vUv;
out vec4 vColor;
out float vViewDistance;
void main() {
  float s = sin(aRotation);
  float c = cos(aRotation);
  vec2 r = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * aCenterSize.w;
  vec3 world = aCenterSize.xyz + uCameraRight * r.x + uCameraUp * r.y;
  vUv = (aCorner + 0.5) * uMainTexST.xy + uMainTexST.zw;
  vColor = aColor;
  vViewDistance = length(world - uCameraPosition);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Fog changes only the colour and leaves alpha alone, so a distant particle keeps its coverage. In
// linear mode with start 0 and end 300, a distance of 75 gives a factor of 225 / 300 = 0.75, that
// is, a quarter fog.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vViewDistance;
uniform sampler2D uMainTex;
uniform vec4 uColor;
)" GOBBLE_FOG_FUNCTION R"(
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 c = texture(uMainTex, vUv) * uColor * vColor;
  c.rgb = mix(uFogColor.rgb, c.rgb, FogFactor(vViewDistance));
  fragColor = c;
}
)";

}  // namespace platform::glsl
