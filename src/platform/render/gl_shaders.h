/*
 * Holds two shader pairs as text without a #version line, which has to go in front of the defines
 * at compile time. In the main pair the vertex stage does transform, lighting and fog, and #ifdef
 * blocks choose the colouring. The sky pair unprojects each grid point to a view direction and
 * picks the gradient by its height: 1 gives uSky, 0 gives uHorizon, -0.25 is half uGround.
 */
#pragma once
// GLSL 3.30 sources of the shader kinds (internal to the OpenGL back end). Each kind compiles the same
// source with its own #define, TRANSPARENT for the blended variant and TEXTURED when "_MainTex" is set.

namespace engine::GlShaders {

// aModel fills attribute locations 4 to 7 and aNormalMatrix 8 to 10, one per column, so a new
// attribute can start at 11. With a unit uLightDirection, diffuse runs from 0.2 facing away to 1
// facing the light. Fog is linear: start 10, end 50 and distance 30 give (50 - 30) / 40 = 0.5. The
// 1e-4 floor prevents a division by zero when start equals end.
inline constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;         // per instance
layout(location = 8) in mat3 aNormalMatrix;  // per instance: inverse transpose of the model's 3x3
uniform mat4 uViewProjection;
uniform vec4 uMainTexST;
uniform vec4 uColor;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFog;             // on (0/1), start, end
out vec3 vWorld;
out vec2 vUv;
out vec2 vRawUv;
out vec4 vColor;
out vec3 vLight;
out float vFog;                // 1 = no fog
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vUv = aUv * uMainTexST.xy + uMainTexST.zw;
  vRawUv = aUv;
  vColor = aColor * uColor;
  // Lighting and fog per vertex: flat low-poly shapes look the same and software rasterisers
  // spend their time per pixel.
  vec3 n = normalize(aNormalMatrix * aNormal);
  // Half-Lambert keeps the shadow side soft, as the art asks.
  float diffuse = max(dot(n, uLightDirection), 0.0) * 0.8 + 0.2;
  vLight = uAmbient + uLightColor * diffuse;
  float d = length(world.xyz - uCameraPosition);
  vFog = uFog.x < 0.5 ? 1.0 : clamp((uFog.z - d) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
  gl_Position = uViewProjection * world;
}
)";

// DEPTH_GRADIENT applies vLight itself, so adding LIT would light the surface twice. RADIAL_ARC
// and PARTICLE both declare r, so one variant cannot define both. Doubling the uv distance makes r
// equal 1 where the circle touches the edge of the uv square. With uArc = (90, 45) the ring keeps
// angles 90 to 315.
inline constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec2 vRawUv;
in vec4 vColor;
in vec3 vLight;
in float vFog;
uniform sampler2D uMainTex;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec4 uShallow;
uniform vec4 uDeep;
uniform vec2 uArc;
uniform vec4 uInner;
uniform vec4 uRim;
out vec4 fragColor;

void main() {
  vec4 c = vColor;
#ifdef TEXTURED
  c *= texture(uMainTex, vUv);
#endif
#ifdef LIT
  c.rgb *= vLight;
#endif
#ifdef DEPTH_GRADIENT
  // Per pixel: water planes are a few huge triangles.
  float depth = clamp(length(vWorld - uCameraPosition) / 60.0, 0.0, 1.0);
  vec4 water = mix(uShallow, uDeep, depth);
  c = vec4(water.rgb * c.rgb * vLight, water.a * c.a);
#endif
#ifdef RADIAL_ARC
  vec2 p = vRawUv - vec2(0.5);
  float r = length(p) * 2.0;
  float angle = mod(degrees(atan(p.x, p.y)) + 360.0, 360.0);  // clockwise from the top
  if (r < 0.7 || r > 1.0 || angle < uArc.x || angle > 360.0 - uArc.y) discard;
#endif
#ifdef PARTICLE
  float r = length(vRawUv - vec2(0.5)) * 2.0;
  if (r > 1.0) discard;
  c *= mix(uInner, uRim, r);
  c.a *= smoothstep(1.0, 0.6, r);
#endif
#ifdef TRANSPARENT
  // Only blended materials may discard: it would turn off early depth tests for opaque ones.
  if (c.a < 0.004) discard;
#endif
  fragColor = vec4(mix(uFogColor.rgb, c.rgb, vFog), c.a);
}
)";

// The sky: a screen-covering grid whose vertices carry the gradient, so pixels only interpolate.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uSky;
uniform vec4 uHorizon;
uniform vec4 uGround;
out vec3 vColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(aPosition.xy, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
  float t = dir.y;
  vColor = t >= 0.0 ? mix(uHorizon.rgb, uSky.rgb, pow(t, 0.6)) : mix(uHorizon.rgb, uGround.rgb, pow(-t, 0.5));
  gl_Position = vec4(aPosition.xy, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

}  // namespace engine::GlShaders
