/*
 * Holds the GLSL text of four programs as compile-time string constants, for the caller to compile
 * and link in pairs: kLitVertex with kLitFragment, kGroundVertex with kGroundFragment, kSkyVertex
 * with kSkyFragment, kUnlitVertex with kUnlitFragment. The two lit vertex stages come from one
 * macro, and the fog function is pasted into the lit, ground and unlit fragment stages. Within a
 * pair, each varying the fragment stage reads must be written by the vertex stage with the same
 * name, type and flat qualifier, or the link fails, so edit both ends together. The uniform names
 * are the contract with the code that sets them.
 */
#pragma once
// GLSL ES 3.00 sources of the 3D passes: lit meshes, the ground, the sky gradient and unlit camera-facing geometry
// (trails, lines, particles). Attribute locations match gpu_mesh.h. Fog is shared text so every pass
// fades into the same distance.
//
// The lit passes (the ground too) and the sky read no uniforms per pixel: their vertex stage hands the
// values on as flat varyings. Mesa's software renderer fetches every uniform a fragment shader reads lane
// by lane with a bounds check, some twenty instructions per value for every eight pixels, which made the
// ground's uniforms cost as much as its noise; a flat varying is one load.
namespace app::shaders {

// The mode arrives as a float, so it is compared against halves. Linear fog from 100 to 300 gives
// 0.5 at distance 200, and the 1e-4 floor avoids a division by zero when start equals end. With
// density 0.01 at distance 50, k is 0.5: exp gives about 0.39 and exp2 about 0.22, so exp2 stays
// clearer up close. Fog is a parameter, so the caller may pass a varying or a uniform. Keep the \n
// in each piece: without it the leading GLSL comment would swallow the function.
#define LONGSHOT_FOG_FUNCTION_GLSL                                                \
  "// fog: mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end\n"         \
  "float FogAmount(float d, vec4 fog) {\n"                                        \
  "  if (fog.x < 0.5) return 0.0;\n"                                              \
  "  if (fog.x < 1.5) return clamp((d - fog.z) / max(fog.w - fog.z, 1e-4), 0.0, 1.0);\n" \
  "  float k = fog.y * d;\n"                                                      \
  "  return fog.x < 2.5 ? 1.0 - exp(-k) : 1.0 - exp(-k * k);\n"                   \
  "}\n"
// The same function together with its uniforms, for a fragment stage that reads the fog directly.
// The lit and ground stages take only the function, because their fog values arrive as varyings
// from the vertex stage.
#define LONGSHOT_FOG_GLSL                                                         \
  "uniform vec3 uFogColor;\n"                                                     \
  "uniform vec4 uFog;\n"                                                          \
  LONGSHOT_FOG_FUNCTION_GLSL

// Lit meshes are drawn instanced: each instance brings its model and normal matrices, tint and lit flag
// (0 flat colour, 1 lit, 2 lit ground, 3 lit scenery that takes snow on its tops). Two programs share
// the vertex stage: kLitFragment for everything but the ground, kGroundFragment for the ground. The
// ground covers most of the screen, so its light is worked out per vertex (its normals change slowly,
// a flat plain has one) and only its patchwork is per pixel; a tree or an animal keeps its light per
// pixel and never pays for the ground's noise. The snow on scenery follows the normal per vertex.
#define LONGSHOT_LIT_VERTEX_GLSL(GROUND)                                               \
  "#version 300 es\n"                                                             \
  GROUND                                                                          \
  "layout(location = 0) in vec3 aPosition;\n"                                     \
  "layout(location = 1) in vec3 aNormal;\n"                                       \
  "layout(location = 3) in vec4 aColor;\n"                                        \
  "layout(location = 4) in mat4 aModel;\n"                                        \
  "layout(location = 8) in mat3 aNormalMatrix;\n"                                 \
  "layout(location = 11) in vec4 aTint;\n"                                        \
  "layout(location = 12) in float aLit;\n"                                        \
  "uniform mat4 uViewProj;\n"                                                     \
  "uniform vec4 uLand;\n"                                                         \
  "uniform vec3 uLightDir;\n"                                                     \
  "uniform vec3 uLightColor;\n"                                                   \
  "uniform vec3 uAmbient;\n"                                                      \
  "uniform vec3 uCameraPos;\n"                                                    \
  "uniform vec3 uFogColor;\n"                                                     \
  "uniform vec4 uFog;\n"                                                          \
  "out vec3 vWorld;\n"                                                            \
  "out vec4 vColor;\n"                                                            \
  "flat out vec3 vCameraPos;\n"                                                   \
  "flat out vec3 vFogColor;\n"                                                    \
  "flat out vec4 vFog;\n"                                                         \
  "#ifdef GROUND\n"                                                               \
  "uniform vec3 uGroundDry;\n"                                                    \
  "uniform vec3 uGroundEarth;\n"                                                  \
  "uniform vec3 uGroundRock;\n"                                                   \
  "out vec3 vLight;\n"                                                            \
  "out float vUp;\n"                                                              \
  "flat out vec3 vGroundDry;\n"                                                   \
  "flat out vec3 vGroundEarth;\n"                                                 \
  "flat out vec3 vGroundRock;\n"                                                  \
  "flat out vec4 vLand;\n"                                                        \
  "#else\n"                                                                       \
  "out vec3 vNormal;\n"                                                           \
  "out float vLit;\n"                                                             \
  "flat out vec3 vLightDir;\n"                                                    \
  "flat out vec3 vLightColor;\n"                                                  \
  "flat out vec3 vAmbient;\n"                                                     \
  "#endif\n"                                                                      \
  "const vec3 kSnow = vec3(0.90, 0.93, 0.97);\n"                                  \
  "void main() {\n"                                                               \
  "  vec4 world = aModel * vec4(aPosition, 1.0);\n"                               \
  "  vWorld = world.xyz;\n"                                                       \
  "  vec3 n = aNormalMatrix * aNormal;\n"                                         \
  "  vColor = aColor * aTint;\n"                                                  \
  "  vCameraPos = uCameraPos;\n"                                                  \
  "  vFogColor = uFogColor;\n"                                                    \
  "  vFog = uFog;\n"                                                              \
  "#ifdef GROUND\n"                                                               \
  "  n = normalize(n);\n"                                                         \
  "  vUp = n.y;\n"                                                                \
  "  vec3 lit = uAmbient * (0.8 + 0.2 * n.y) + uLightColor * max(dot(n, -uLightDir), 0.0);\n" \
  "  vLight = mix(vec3(1.0), lit, min(aLit, 1.0));\n"                             \
  "  vGroundDry = uGroundDry;\n"                                                  \
  "  vGroundEarth = uGroundEarth;\n"                                              \
  "  vGroundRock = uGroundRock;\n"                                                \
  "  vLand = uLand;\n"                                                            \
  "#else\n"                                                                       \
  "  vNormal = n;\n"                                                              \
  "  vLit = min(aLit, 1.0);\n"                                                    \
  "  vLightDir = uLightDir;\n"                                                    \
  "  vLightColor = uLightColor;\n"                                                \
  "  vAmbient = uAmbient;\n"                                                      \
  "  if (aLit > 2.5) vColor.rgb = mix(vColor.rgb, kSnow, uLand.z * smoothstep(0.45, 0.8, normalize(n).y));\n" \
  "#endif\n"                                                                      \
  "  gl_Position = uViewProj * world;\n"                                          \
  "}\n"

// An empty argument leaves GROUND undefined in GLSL, so the #else branches are compiled. The C++
// preprocessor does not replace names inside string literals, so the quoted #ifdef lines survive
// the macro. The lit flag is clamped to 1, which makes 2 and 3 light exactly like 1; only a flag
// above 2.5 adds snow. For a normal whose y is 0.625, halfway between 0.45 and 0.8, the smoothstep
// gives 0.5, and with a cover uLand.z of 0.6 the colour moves 0.3 of the way to kSnow.
inline constexpr const char* kLitVertex = LONGSHOT_LIT_VERTEX_GLSL("");
// The define is pasted after the #version line because GLSL ES requires #version to come first.
// Here the vertex stage computes vLight itself: ambient is scaled by 1.0 for a normal pointing up
// and by 0.8 for a sideways one, then the sun's share is added. A lit flag of 0 gives a vLight of
// 1, which leaves the ground's colour as it is. Since vLight and vUp are interpolated, a coarse
// ground mesh blurs both the light and the slope that picks rock or snow.
inline constexpr const char* kGroundVertex = LONGSHOT_LIT_VERTEX_GLSL("#define GROUND 1\n");
#undef LONGSHOT_LIT_VERTEX_GLSL

// The normal is normalised again here because interpolation between vertices shortens it. Light
// direction is negated since it points the way light travels, so a surface facing the sun gets the
// full diffuse term. Ambient is scaled by 1.0 facing up, 0.8 sideways and 0.6 facing down. Fog is
// mixed in after lighting, so flat-coloured meshes with vLit 0 fade as well. It uses the straight
// distance to the camera rather than view depth, so turning the camera does not change it. Alpha
// passes through untouched.
inline constexpr const char* kLitFragment = "#version 300 es\n"
"precision highp float;\n"
"in vec3 vWorld;\n"
"in vec3 vNormal;\n"
"in vec4 vColor;\n"
"in float vLit;\n"
"flat in vec3 vLightDir;    // unit, the way light travels\n"
"flat in vec3 vLightColor;  // colour times intensity\n"
"flat in vec3 vAmbient;\n"
"flat in vec3 vCameraPos;\n"
"flat in vec3 vFogColor;\n"
"flat in vec4 vFog;\n"
LONGSHOT_FOG_FUNCTION_GLSL
"out vec4 fragColor;\n"
"void main() {\n"
"  vec3 n = normalize(vNormal);\n"
"  float diffuse = max(dot(n, -vLightDir), 0.0);\n"
"  vec3 ambient = vAmbient * (0.8 + 0.2 * n.y);  // a little brighter facing the sky\n"
"  vec3 lit = vColor.rgb * (ambient + vLightColor * diffuse);\n"
"  vec3 rgb = mix(vColor.rgb, lit, vLit);\n"
"  rgb = mix(rgb, vFogColor, FogAmount(distance(vWorld, vCameraPos), vFog));\n"
"  fragColor = vec4(rgb, vColor.a);\n"
"}\n";

// Noise needs highp int because the hash relies on full 32-bit wraparound. Adding a multiplier to
// c gives the next corner's product, as (i + 1) * K equals i * K + K, also across zero for
// negative cells. Shifting right by 8 leaves 24 bits, so dividing by 2^24 gives values from 0 up
// to but not including 1. Scales set patch size: 0.035 makes cells about 29 units wide, 3.1 about
// a third of a unit. Noise shifts the rock line by up to 4 units and the snow line by up to 2, so
// neither follows a level contour. Snow is mixed last and covers rock.
inline constexpr const char* kGroundFragment = "#version 300 es\n"
"precision highp float;\n"
"precision highp int;\n"
"in vec3 vWorld;\n"
"in vec4 vColor;\n"
"in vec3 vLight;\n"
"in float vUp;\n"
"flat in vec3 vCameraPos;\n"
"flat in vec3 vFogColor;\n"
"flat in vec4 vFog;\n"
"flat in vec3 vGroundDry;\n"
"flat in vec3 vGroundEarth;\n"
"flat in vec3 vGroundRock;\n"
"flat in vec4 vLand;  // ground base height, rock line above it, snow cover 0..1, snow line above the base\n"
LONGSHOT_FOG_FUNCTION_GLSL
"out vec4 fragColor;\n"
"// Value noise over the ground: patches of grass in two colours, worn earth and dry spots; bare rock on\n"
"// steep slopes and high up; snow on gentle ground by the cover and above the snow line. Each lattice\n"
"// corner's value is an integer hash of the corner (three multiplies and a shift; the top bits of the last\n"
"// product are the value), the four corners side by side.\n"
"float Noise(vec2 p) {\n"
"  vec2 i = floor(p), f = p - i;\n"
"  vec2 u = f * f * (3.0 - 2.0 * f);\n"
"  uvec2 c = uvec2(ivec2(i)) * uvec2(0x9E3779B1u, 0x85EBCA77u);\n"
"  uvec4 h = uvec4(c.x, c.x + 0x9E3779B1u, c.x, c.x + 0x9E3779B1u) ^ uvec4(c.y, c.y, c.y + 0x85EBCA77u, c.y + 0x85EBCA77u);\n"
"  h = (h ^ (h >> 15u)) * 0x2C1B3C6Du;\n"
"  vec4 v = vec4(h >> 8u) * (1.0 / 16777216.0);\n"
"  return mix(mix(v.x, v.y, u.x), mix(v.z, v.w, u.x), u.y);\n"
"}\n"
"const vec3 kSnow = vec3(0.90, 0.93, 0.97);\n"
"vec3 Ground(vec3 rgb, vec3 world, float up) {\n"
"  vec2 xz = world.xz;\n"
"  float broad = Noise(xz * 0.035) * 0.6 + Noise(xz * 0.11) * 0.4;\n"
"  float fine = Noise(xz * 0.9) * 0.5 + Noise(xz * 3.1) * 0.5;\n"
"  vec3 lush = rgb;\n"
"  vec3 c = mix(lush, vGroundDry, smoothstep(0.45, 0.8, broad));\n"
"  c = mix(c, vGroundEarth, smoothstep(0.8, 0.97, Noise(xz * 0.05 + 17.0)) * 0.55);\n"
"  float h = world.y - vLand.x;\n"
"  float bare = max(smoothstep(0.86, 0.66, up), smoothstep(vLand.y, vLand.y * 1.5 + 2.0, h + (broad - 0.5) * 8.0));\n"
"  c = mix(c, vGroundRock * (0.8 + 0.4 * broad), bare);\n"
"  c *= 0.88 + 0.24 * fine;\n"
"  float gentle = smoothstep(0.6, 0.8, up);\n"
"  float snow = max(smoothstep(1.0 - vLand.z, 1.15 - vLand.z, broad * 0.8 + fine * 0.2) * step(0.001, vLand.z),\n"
"                   smoothstep(vLand.w, vLand.w + 6.0, h + (fine - 0.5) * 4.0)) * gentle;\n"
"  return mix(c, kSnow * (0.95 + 0.05 * fine), snow);\n"
"}\n"
"void main() {\n"
"  vec3 rgb = Ground(vColor.rgb, vWorld, vUp) * vLight;\n"
"  rgb = mix(rgb, vFogColor, FogAmount(distance(vWorld, vCameraPos), vFog));\n"
"  fragColor = vec4(rgb, vColor.a);\n"
"}\n";

// One triangle covering the screen; each corner finds its world direction through the inverse
// view-projection. The point on the far plane, in homogeneous form, is linear across the screen, so the
// direction (unnormalised) is too: it is worked out per corner and only normalised per pixel.
inline constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec3 uFogColor;
uniform float uFogOnSky;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec3 vDir;
flat out vec3 vTop;
flat out vec3 vHorizon;
flat out vec3 vFogColor;
flat out float vFogOnSky;
flat out vec3 vToSun;
flat out vec3 vSunColor;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = (far.xyz - uCameraPos * far.w) * sign(far.w);
  vTop = uTop.rgb;
  vHorizon = uHorizon.rgb;
  vFogColor = uFogColor;
  vFogOnSky = uFogOnSky;
  vToSun = uToSun;
  vSunColor = uSunColor;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The clamp comes before pow, which is undefined for a negative base. The exponent 0.6 lifts the
// top colour early: at dir.y 0.1 it already has a quarter share. With vFogOnSky at 1 the sky is
// pure fog at and below the horizon and clear of it from dir.y 0.18, about 10 degrees up. Repeated
// squaring builds s^4, s^8 and s^24 without pow. The disc is full within about 1.4 degrees of the
// sun and gone by 2. The triangle lies at far-plane depth, so a GL_LESS test against a depth
// buffer cleared to 1 would reject it.
inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDir;
flat in vec3 vTop;
flat in vec3 vHorizon;
flat in vec3 vFogColor;
flat in float vFogOnSky;  // 0..1, how much the band at the horizon melts into the fog
flat in vec3 vToSun;      // unit, towards the sun
flat in vec3 vSunColor;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vDir);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 sky = mix(vHorizon, vTop, pow(up, 0.6));
  sky = mix(vFogColor, sky, mix(1.0, smoothstep(0.0, 0.18, dir.y), vFogOnSky));
  // The sun: a bright disc in a wide warm glow; a haze near the horizon around it.
  float s = max(dot(dir, vToSun), 0.0);
  float s4 = s * s;
  s4 *= s4;
  float s8 = s4 * s4;
  float s24 = s8 * s8 * s8;
  sky += vSunColor * (smoothstep(0.9994, 0.9997, s) * 1.2 + s24 * 0.22 + s4 * 0.06 * (1.0 - up));
  fragColor = vec4(min(sky, vec3(1.0)), 1.0);
}
)";

// Positions are already in world space: there is no model matrix, and aPosition goes straight to
// vWorld for the fog distance. Camera-facing quads must therefore be turned towards the camera
// before upload. Location 1, the normal in the lit stages, is left out, while position and colour
// keep the same slots as there.
inline constexpr const char* kUnlitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kUnlitFragment = "#version 300 es\n"
"precision highp float;\n"
"in vec3 vWorld;\n"
"in vec2 vUv;\n"
"in vec4 vColor;\n"
"uniform vec3 uCameraPos;\n"
"uniform float uShape;  // 0 ribbon with soft long edges, 1 round soft particle\n"
LONGSHOT_FOG_GLSL
"out vec4 fragColor;\n"
"void main() {\n"
"  float edge = uShape < 0.5 ? abs(vUv.y * 2.0 - 1.0) : length(vUv * 2.0 - 1.0);\n"
"  float alpha = vColor.a * (1.0 - smoothstep(0.6, 1.0, edge));\n"
"  if (alpha <= 0.002) discard;\n"
"  vec3 rgb = mix(vColor.rgb, uFogColor, FogAmount(distance(vWorld, uCameraPos), uFog));\n"
"  fragColor = vec4(rgb, alpha);\n"
"}\n";

#undef LONGSHOT_FOG_GLSL

}  // namespace app::shaders
