/*
 * Holds the shader texts that light the world, fill and copy shadow depth maps and paint the sky.
 * The depth pair fills a map as the sun sees it, the copy pair carries one map into another, and
 * the world pair compares against a map through uShadowMap. The world pair and the sky's fragment
 * text have no #version line, because that line has to come before the defines (SOFT, PICTURES,
 * MATTE, UNSHADOWED, STARS) put in front of them. Both world stages need the same defines, which
 * decide the values passed between them.
 */
#pragma once

// The GLSL of the 3D world: lit geometry placed in the world, the depth pass that
// makes the sun's shadows, and the sky behind everything.
namespace cc::shaders {

// The world shaders are compiled three ways (and plain once more as SOFT,
// with softer shadows, for the things that move): plain; with PICTURES defined,
// for shapes that carry a picture; and MATTE, for the ground and the still
// scenery, lit at their corners, without highlights and with the ground's
// grain laid over them. Each also comes UNSHADOWED,
// for what lies outside the sun's shadow map (and for --no-shadows). The
// fewer values travel from the corners of each triangle to its pixels and
// the less each pixel works out, the faster a software renderer draws.
inline constexpr const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in float aGlow;
layout(location = 5) in vec4 aPicture;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
// How far along its normal a surface looks up its own shadow: enough to
// clear the map's texels, so that faces turned from the sun don't shadow
// themselves in stripes.
uniform float uShadowNormalOffset;
#ifdef MATTE
uniform vec3 uSunDirection;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uEye;
uniform vec2 uFog;
out vec4 vLight;  // the sky's light, and how much the sun falls on it in w
out float vFog;
#else
out vec3 vWorld;
out vec3 vNormal;
#endif
out vec4 vColor;  // the glow in w
#if defined(MATTE) && !defined(UNSHADOWED)
out vec3 vShadow;
#endif
#if defined(PICTURES) || defined(MATTE)
out vec2 vUv;
#endif
#ifdef PICTURES
out vec4 vPicture;
#endif
void main() {
#ifdef MATTE
  vec3 n = normalize(aNormal);
  vLight = vec4(mix(uGroundLight, uSkyLight, 0.5 + 0.5 * n.y), max(dot(n, uSunDirection), 0.0));
  vFog = clamp((length(uEye - aPosition) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
#else
  vWorld = aPosition;
  vNormal = aNormal;
#endif
  vColor = vec4(aColor, aGlow);
#if defined(PICTURES) || defined(MATTE)
  vUv = aUv;
#endif
#ifdef PICTURES
  vPicture = aPicture;
#endif
#if defined(MATTE) && !defined(UNSHADOWED)
  // Surfaces turned from the sun look their shadow up further out: their
  // texels are stretched the most.
  float slant = 1.0 - max(dot(normalize(aNormal), uSunDirection), 0.0);
  vShadow = (uShadowMatrix * vec4(aPosition + normalize(aNormal) * uShadowNormalOffset *
                                  (0.7 + 1.6 * slant), 1.0)).xyz;
#endif
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kWorldFragment = R"(
#ifdef MATTE
in vec4 vLight;
in float vFog;
#else
in vec3 vWorld;
in vec3 vNormal;
#endif
in vec4 vColor;
#ifndef UNSHADOWED
#ifdef MATTE
in vec3 vShadow;
#else
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
#endif
#endif
#if defined(PICTURES) || defined(MATTE)
in vec2 vUv;
#endif
#ifdef PICTURES
in vec4 vPicture;
#endif
#ifdef MATTE
uniform sampler2D uDetail;
#endif
uniform float uShadowTexel;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uEye;
uniform sampler2D uPictures;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float sunlit(vec3 shadow) {
#ifdef UNSHADOWED
  return 1.0;
#else
#ifdef SOFT
    // The things that move, seen closest, take two filtered look-ups either
  // side of the point, each comparing the four depths nearest it, and
  // alternate their pair from pixel to pixel.
  float flip = mod(floor(gl_FragCoord.x) + floor(gl_FragCoord.y), 2.0) * 2.0 - 1.0;
  vec2 d = vec2(0.75, 0.25 * flip) * uShadowTexel;
  float lit = 0.5 * (texture(uShadowMap, shadow + vec3(-d.x, -d.y, 0.0)) +
                     texture(uShadowMap, shadow + vec3(d.x, d.y, 0.0)));
#else
  // Everything else, most of the picture, takes one filtered look-up (which
  // compares the four depths nearest it); neighbouring pixels look up a
  // little apart, in a pattern that repeats every two pixels, so that
  // together they soften the edge over three texels without steps.
  vec2 cell = mod(floor(gl_FragCoord.xy), 2.0);
  vec2 d = (vec2(cell.x - cell.y, cell.x + cell.y - 1.0) * 0.75 +
            vec2(cell.y - 0.5, 0.5 - cell.x) * 0.5) * uShadowTexel;
  float lit = texture(uShadowMap, shadow + vec3(d, 0.0));
#endif
  // Shadows fade out towards the edge of the map instead of ending in a
  // line; past the edge the light is whole again.
  vec2 edge = abs(shadow.xy - 0.5) * 2.0;
  float fade = clamp((max(edge.x, edge.y) - 0.8) * 5.0, 0.0, 1.0);
  return mix(lit, 1.0, fade);
#endif
}

// Keeps sunlit pale surfaces shaded instead of burnt out to white.
vec3 shoulder(vec3 lit) {
  vec3 over = max(lit - 0.8, 0.0);
  return min(lit, vec3(0.8)) + over * 0.2 / (over + 0.2);
}

vec3 fogged(vec3 lit, float fog) { return mix(lit, uFogColor, fog * fog * (3.0 - 2.0 * fog)); }

#ifdef MATTE
void main() {
#ifdef UNSHADOWED
  float light = vLight.w > 0.0 ? 1.0 : 0.0;
#else
  float light = vLight.w > 0.0 ? sunlit(vShadow) : 0.0;
#endif
  float grain = texture(uDetail, vUv).r * 0.6 + 0.7;
  vec3 lit = vColor.rgb * grain * (vLight.rgb + uSunColor * vLight.w * light);
  fragColor = vec4(fogged(shoulder(lit), vFog), 1.0);
}
#else
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 base = vColor.rgb;
#ifdef PICTURES
  if (vPicture.z > 0.0) {
    // Pictures carry a shade, a white and a dark layer over the tint.
    vec4 p = texture(uPictures, vPicture.xy + fract(vUv) * vPicture.zw);
    vec3 painted = mix(mix(base * p.r * 1.5, vec3(1.0), p.g), base * 0.2, p.b);
    base = mix(base, painted, p.a);
  }
#endif
  float facing = max(dot(n, uSunDirection), 0.0);
#ifdef UNSHADOWED
  float light = facing > 0.0 ? 1.0 : 0.0;
#else
  // Worked out here rather than passed from the corners: the pixels are
  // shaded on many threads, the corners (and every value passed from them)
  // on one.
  vec3 lookup = vWorld + n * uShadowNormalOffset * (0.7 + 1.6 * (1.0 - facing));
  float light = facing > 0.0 ? sunlit((uShadowMatrix * vec4(lookup, 1.0)).xyz) : 0.0;
#endif
  vec3 ambient = mix(uGroundLight, uSkyLight, 0.5 + 0.5 * n.y);
  vec3 toEye = uEye - vWorld;
  float distance = length(toEye);
  vec3 view = toEye / max(distance, 1e-4);
  // Highlights and rims by multiplication: powers are dear on the CPU.
  float h = max(dot(n, normalize(uSunDirection + view)), 0.0);
  float h2 = h * h;
  float h4 = h2 * h2;
  float h16 = h4 * h4 * h4 * h4;
  float shine = h16 * h16 * h16 * 0.3 * light * facing;
  float edge = 1.0 - max(dot(n, view), 0.0);
  float rim = edge * edge * edge * 0.12;
  vec3 lit = base * (ambient + uSunColor * facing * light) + uSunColor * shine + uSkyLight * rim;
  lit = mix(lit, base * 1.15, vColor.a);
  float fog = clamp((distance - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  fragColor = vec4(fogged(shoulder(lit), fog), 1.0);
}
#endif
)";

// Positions arrive in world space, as they do in kWorldVertex and at the same location 0, so the
// one matrix is enough; here it must be the sun's. Nothing is pushed along the normal at this
// stage: the offset that stops surfaces shadowing themselves is added when the world shaders look
// the map up.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * vec4(aPosition, 1.0); }
)";

// Empty on purpose: the rasteriser writes each fragment's own depth, and no colour output is
// declared. Leaving gl_FragDepth alone also lets the depth test run before this shader.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Copies a depth map into another (the still shadows under the moving ones),
// on the renderer's threads rather than in one copy on the game's.
inline constexpr const char* kDepthCopyVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The stored depth replaces that of the flat triangle, whose own depth means nothing. OpenGL
// writes depth only while the depth test is on, so the test must be enabled with a function that
// lets these values through. uSource is a plain sampler2D, so the map has to be read with its
// comparison mode off, unlike uShadowMap in the world shaders.
inline constexpr const char* kDepthCopyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
void main() { gl_FragDepth = texture(uSource, vUv).r; }
)";

// Needs no vertex buffer: vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), one triangle
// that covers the whole screen. Its depth is exactly 1, the farthest value, so over a buffer
// cleared to 1 the depth test must accept equal values for the sky to appear. The matrix must
// carry no camera position, because the result is used as a direction; it is normalised per pixel,
// as interpolation changes its length.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewRotation;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewRotation * vec4(p, 1.0, 1.0);
  vDirection = far.xyz / far.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The layers go on in order: gradient, stars, clouds, sun, then fog, so the fog band at the
// horizon hides the others too. The square root makes the gradient climb fast: at up = 0.25 it is
// already halfway to uTop. About 3 grid cells in 1000 pass the star threshold, and the brightest
// adds 0.9 times uStars. Clouds start at a cover of 0.5 and are full near 0.78; the 0.15 keeps
// their division finite at the horizon. The sun's disc is the 896th power and its glow the 24th.
// Fog begins below up = 0.03 and is complete near -0.04.
inline constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uClock;
uniform float uStars;
uniform sampler2D uClouds;
out vec4 fragColor;
// The sky is compiled with STARS defined for dark skies only: every pixel of
// it pays for each line here.
void main() {
  vec3 d = normalize(vDirection);
  float up = d.y;
  vec3 sky = mix(uHorizon, uTop, sqrt(clamp(up, 0.0, 1.0)));
#ifdef STARS
  // Stars come out in a dark sky: a sparse hash over a grid on the dome.
  vec2 cell = floor(d.xz / (up + 1.0) * 260.0);
  float seed = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
  sky += vec3(uStars * step(0.997, seed) * clamp(up * 4.0, 0.0, 1.0) * (seed - 0.997) * 300.0);
#endif
  // Clouds above the horizon only (below it they thin out to nothing).
  float high = max(up, 0.0);
  vec2 uv = d.xz / (high + 0.15) * 0.22 + vec2(uClock * 0.002, 0.0);
  float cover = texture(uClouds, uv).r;
  float cloud = clamp((cover - 0.5) * 3.6, 0.0, 1.0) * clamp(high * 3.3, 0.0, 1.0);
  sky = mix(sky, mix(vec3(0.86, 0.89, 0.94), vec3(1.0), cover), cloud * 0.9);
  // The sun's disc and glow as powers of how near it the pixel looks: a few
  // multiplications instead of two exponentials.
  float s = max(dot(d, uSunDirection), 0.0);
  float s2 = s * s;
  float s4 = s2 * s2;
  float s8 = s4 * s4;
  float s16 = s8 * s8;
  float s32 = s16 * s16;
  float s64 = s32 * s32;
  float s128 = s64 * s64;
  float s256 = s128 * s128;
  float s512 = s256 * s256;
  sky += uSunColor * (s512 * s256 * s128 * 1.5 + s16 * s8 * 0.2);
  sky = mix(sky, uFogColor, clamp((0.03 - up) * 14.0, 0.0, 1.0));
  fragColor = vec4(sky, 1.0);
}
)";

}  // namespace cc::shaders
