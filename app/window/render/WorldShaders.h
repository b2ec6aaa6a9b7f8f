#pragma once

// The GLSL of the 3D world: lit instanced geometry, the depth pass that
// makes the sun's shadows, and the sky behind everything.
namespace cc::shaders {

inline constexpr const char* kWorldVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iPicture;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out vec2 vUv;
out float vEmission;
out vec4 vPicture;
out vec3 vShadow;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 m = mat3(model);
  // Rotation times scale: the normal takes the inverse scale twice over.
  vec3 inverseScale = vec3(1.0 / max(dot(m[0], m[0]), 1e-10), 1.0 / max(dot(m[1], m[1]), 1e-10),
                           1.0 / max(dot(m[2], m[2]), 1e-10));
  vNormal = m * (aNormal * inverseScale);
  vWorld = world.xyz;
  vColor = aColor * iColor.rgb;
  vEmission = iColor.a;
  vUv = aUv;
  vPicture = iPicture;
  vShadow = (uShadowMatrix * world).xyz;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kWorldFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
in vec2 vUv;
in float vEmission;
in vec4 vPicture;
in vec3 vShadow;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uEye;
uniform sampler2D uPictures;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowTexel;
out vec4 fragColor;

float sunlit() {
  if (uShadows == 0) return 1.0;
  if (any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0)))) return 1.0;
  float lit = 0.0;
  lit += texture(uShadowMap, vShadow + vec3(-0.5, -0.5, 0.0) * uShadowTexel);
  lit += texture(uShadowMap, vShadow + vec3(0.5, -0.5, 0.0) * uShadowTexel);
  lit += texture(uShadowMap, vShadow + vec3(-0.5, 0.5, 0.0) * uShadowTexel);
  lit += texture(uShadowMap, vShadow + vec3(0.5, 0.5, 0.0) * uShadowTexel);
  return lit * 0.25;
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 base = vColor;
  if (vPicture.z > 0.0) {
    // Pictures carry a shade, a white and a dark layer over the tint.
    vec4 p = texture(uPictures, vPicture.xy + fract(vUv) * vPicture.zw);
    vec3 painted = mix(mix(vColor * p.r * 1.5, vec3(1.0), p.g), vColor * 0.2, p.b);
    base = mix(vColor, painted, p.a);
  }
  float facing = max(dot(n, uSunDirection), 0.0);
  float light = facing > 0.0 ? sunlit() : 0.0;
  vec3 ambient = mix(uGroundLight, uSkyLight, 0.5 + 0.5 * n.y);
  vec3 toEye = uEye - vWorld;
  float distance = length(toEye);
  vec3 view = toEye / max(distance, 1e-4);
  vec3 halfway = normalize(uSunDirection + view);
  float shine = pow(max(dot(n, halfway), 0.0), 48.0) * 0.3 * light * facing;
  // A rim of sky light on edges that turn away, so that shapes read.
  float rim = pow(1.0 - max(dot(n, view), 0.0), 3.0) * 0.12;
  vec3 lit = base * (ambient + uSunColor * facing * light) + uSunColor * shine + uSkyLight * rim;
  lit = mix(lit, base * 1.15, vEmission);
  float fog = clamp((distance - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, fog * fog * (3.0 - 2.0 * fog)), 1.0);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
  gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vScreen;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vScreen = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vScreen;
uniform mat4 uInverseViewRotation;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uClock;
uniform sampler2D uClouds;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewRotation * vec4(vScreen, 1.0, 1.0);
  vec3 d = normalize(far.xyz / far.w);
  float up = d.y;
  vec3 sky = mix(uHorizon, uTop, pow(clamp(up, 0.0, 1.0), 0.5));
  if (up > 0.0) {
    vec2 uv = d.xz / (up + 0.15) * 0.22 + vec2(uClock * 0.002, 0.0);
    float cover = texture(uClouds, uv).r;
    float cloud = smoothstep(0.5, 0.78, cover) * smoothstep(0.0, 0.3, up);
    vec3 cloudColor = mix(vec3(0.86, 0.89, 0.94), vec3(1.0), smoothstep(0.5, 0.9, cover));
    sky = mix(sky, cloudColor, cloud * 0.9);
  }
  float sun = max(dot(d, uSunDirection), 0.0);
  sky += uSunColor * (pow(sun, 900.0) * 1.5 + pow(sun, 24.0) * 0.2);
  sky = mix(sky, uFogColor, smoothstep(0.03, -0.04, up));
  fragColor = vec4(sky, 1.0);
}
)";

}  // namespace cc::shaders
