#pragma once
// GLSL 3.30 sources of the shader kinds (internal to the OpenGL back end). Each kind compiles the same
// source with its own #define.

namespace engine::GlShaders {

inline constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uMainTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vRawUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uMainTexST.xy + uMainTexST.zw;
  vRawUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vRawUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec3 uFog;             // on (0/1), start, end
uniform vec4 uShallow;
uniform vec4 uDeep;
uniform vec2 uArc;
uniform vec4 uInner;
uniform vec4 uRim;
out vec4 fragColor;

vec3 Fogged(vec3 c) {
  if (uFog.x < 0.5) return c;
  float d = length(vWorld - uCameraPosition);
  float keep = clamp((uFog.z - d) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
  return mix(uFogColor.rgb, c, keep);
}

vec3 Lighting(vec3 albedo) {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  // Half-Lambert keeps the shadow side soft, as the art asks.
  float diffuse = max(dot(n, uLightDirection), 0.0) * 0.8 + 0.2;
  return albedo * (uAmbient + uLightColor * diffuse);
}

void main() {
  vec4 c = uColor * vColor;
#if defined(LIT) || defined(UNLIT)
  c *= texture(uMainTex, vUv);
#endif
#ifdef LIT
  c.rgb = Lighting(c.rgb);
#endif
#ifdef DEPTH_GRADIENT
  float depth = clamp(length(vWorld - uCameraPosition) / 60.0, 0.0, 1.0);
  vec4 water = mix(uShallow, uDeep, depth);
  c = vec4(Lighting(water.rgb * uColor.rgb), water.a * uColor.a);
#endif
#ifdef RADIAL_ARC
  vec2 p = vRawUv - vec2(0.5);
  float r = length(p) * 2.0;
  float angle = mod(degrees(atan(p.x, p.y)) + 360.0, 360.0);  // clockwise from the top
  if (r < 0.7 || r > 1.0 || angle < uArc.x || angle > 360.0 - uArc.y) discard;
  c *= texture(uMainTex, vUv);
#endif
#ifdef PARTICLE
  float r = length(vRawUv - vec2(0.5)) * 2.0;
  if (r > 1.0) discard;
  c *= mix(uInner, uRim, r);
  c.a *= smoothstep(1.0, 0.6, r);
#endif
  if (c.a < 0.004) discard;
  fragColor = vec4(Fogged(c.rgb), c.a);
}
)";

inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aPosition;
out vec2 vNdc;
void main() {
  vNdc = aPosition.xy;
  gl_Position = vec4(aPosition.xy, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uSky;
uniform vec4 uHorizon;
uniform vec4 uGround;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
  float t = dir.y;
  vec3 c = t >= 0.0 ? mix(uHorizon.rgb, uSky.rgb, pow(t, 0.6)) : mix(uHorizon.rgb, uGround.rgb, pow(-t, 0.5));
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace engine::GlShaders
