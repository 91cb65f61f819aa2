#pragma once

// GLSL 3.30 sources of the renderer's programs. Attribute slots match GpuMesh:
// 0 position, 1 vertex colour (alpha: share of the tint), 2-5 model matrix, 6 tint.
namespace engine::shaders {

inline constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aTint;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vLight;  // in the shadow map's coordinates: the sun's view is orthographic, so this interpolates exactly
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vLight = (uLightViewProjection * world).xyz * 0.5 + 0.5;
  vColor = vec4(mix(aColor.rgb, aTint.rgb, aColor.a), aTint.a);
  gl_Position = uViewProjection * world;
}
)";

// Flat shading from the screen-space slope of the surface (one normal per
// triangle, so meshes can share vertices), a hemisphere ambient, one sun with
// soft shadow-map shadows, and a fade into darkness below the floor level.
// SHADOW_TAPS (1, 4 or 8) is defined in front of it, so the loop unrolls.
inline constexpr const char* kSceneFragment = R"(
in vec3 vWorld;
in vec3 vLight;
in vec4 vColor;
uniform vec3 uToEye;            // orthographic: towards the camera
uniform vec3 uEyePosition;
uniform bool uOrthographic;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uShadowStrength;
uniform mat4 uLightViewProjection;
uniform sampler2DShadow uShadowMap;
uniform float uShadowSpread;    // how far the taps reach, in shadow-map coordinates
uniform float uShadowWorldTexel;// one shadow-map texel, in world units
uniform float uFloorY;
uniform float uFloorFadeDepth;
uniform vec4 uFloorArea;        // x, z min then max: outside it nothing fades
uniform vec3 uFloorFadeColor;
uniform bool uHasTexture;
uniform sampler2D uTexture;
uniform float uTiles;
uniform bool uUnlit;            // effects that glow: their own colour, no light or shadow
out vec4 fragColor;

const vec2 kTaps[8] = vec2[](
  vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
  vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893));

float Sunlit(vec3 n) {
  // Pushed off the surface along its normal, which keeps flat faces free of acne.
  vec3 p = vLight + mat3(uLightViewProjection) * n * (uShadowWorldTexel * 0.75);
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
#if SHADOW_TAPS == 1
  return texture(uShadowMap, vec3(p.xy, p.z - 0.0008));
#else
  float sum = 0.0;
  for (int i = 0; i < SHADOW_TAPS; ++i)
    sum += texture(uShadowMap, vec3(p.xy + kTaps[i * (8 / SHADOW_TAPS)] * uShadowSpread, p.z - 0.0008));
  return sum / float(SHADOW_TAPS);
#endif
}

// Sides darken towards the floor they stand on, so every object sits on the ground
// instead of floating over it; the floor itself (facing up) is left alone.
float ContactOcclusion(vec3 n) {
  if (n.y > 0.7) return 1.0;
  float height = vWorld.y - uFloorY;
  return height < 0.0 ? 1.0 : mix(0.62, 1.0, smoothstep(0.0, 0.28, height));
}

// A soft warm light on the faces turned away from the camera: outlines the silhouettes
// of objects against a ground of a similar colour. Nothing below the floor gets it.
vec3 RimLight(vec3 n, vec3 toEye) {
  float rim = 1.0 - max(dot(n, toEye), 0.0);
  float aboveFloor = smoothstep(uFloorY - 0.02, uFloorY + 0.08, vWorld.y);  // the pit's walls stay dark
  return vec3(1.0, 0.96, 0.88) * (rim * rim * rim) * 0.24 * aboveFloor;
}

void main() {
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  vec3 toEye = uOrthographic ? uToEye : normalize(uEyePosition - vWorld);
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 albedo = vColor.rgb;
  if (uHasTexture) {
    // No texture coordinates in the meshes: project along the face's main axis, one repeat per unit.
    vec3 a = abs(n);
    vec2 uv = a.y >= a.x && a.y >= a.z ? vWorld.xz : a.x >= a.z ? vWorld.zy : vWorld.xy;
    albedo *= texture(uTexture, uv).rgb;
  }
  if (uUnlit) {
    fragColor = vColor;
    return;
  }
  if (uTiles > 0.0 && n.y > 0.7) {
    vec2 cell = floor(vWorld.xz / uTiles);
    albedo *= mod(cell.x + cell.y, 2.0) < 1.0 ? 1.03 : 0.97;
  }
  float facing = dot(n, uToSun);
  float lit = facing > 0.0 ? Sunlit(n) : 0.0;
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 light = ambient + uSunColor * max(facing, 0.0) * mix(1.0 - uShadowStrength, 1.0, lit);
  vec3 color = albedo * light * ContactOcclusion(n) + RimLight(n, toEye);
  // Quickly at first, so a pit's wall and whatever sinks into it darken right under the rim.
  float below = clamp((uFloorY - vWorld.y) / uFloorFadeDepth, 0.0, 1.0);
  bool underFloor = all(greaterThanEqual(vWorld.xz, uFloorArea.xy)) && all(lessThanEqual(vWorld.xz, uFloorArea.zw));
  if (underFloor) color = mix(color, uFloorFadeColor, below * (2.0 - below));
  fragColor = vec4(color, vColor.a);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The light worked out at each corner instead of each pixel (the quality a software
// rasteriser gets): the same sun, hemisphere ambient, shadows, rim light, contact darkening and
// fade into the pit, with the per-pixel work cut to what must vary inside a face. Meshes come
// with the normal of each face on its last corner (GpuMesh's face normals), and what follows
// from the normal is taken flat from that corner, so faces light as they do per pixel while
// corners stay shared between faces. With FLOOR defined it draws what lies flat on the floor,
// whose shadows come per pixel from the floor's shadow coverage (see kFloorCoverageFragment);
// without, each corner looks its shadow up in the shadow map.
inline constexpr const char* kVertexLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aTint;
layout(location = 7) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uToEye;
uniform vec3 uEyePosition;
uniform bool uOrthographic;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uShadowStrength;
uniform float uShadowWorldTexel;
uniform float uFloorY;
uniform vec4 uFloorArea;
uniform bool uUnlit;
#ifdef FLOOR
flat out vec4 vColor;     // the colour in the sun
flat out vec3 vShadowed;  // the colour where the sun is blocked
out vec3 vLight;          // in the shadow map's coordinates
out vec2 vFloor;          // world x and z, for the tiles
#else
uniform sampler2DShadow uShadowMap;
flat out vec4 vShade;  // rgb: the colour in shadow; a: the tint's opacity
flat out vec4 vSun;    // rgb: what the sun adds where it is not blocked; a: 1 on a side, which darkens towards the floor
flat out float vRim;   // the rim light, before the pit's walls take it away
// x: height above the floor; y: how much the sun reaches this corner; z: 1 over the floor's
// area, where things fade below it; w: 1 above the floor, where the rim light shows.
out vec4 vSurface;
#endif

void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vec3 albedo = mix(aColor.rgb, aTint.rgb, aColor.a);
  // Through the placement's cofactor matrix, so uneven scaling keeps normals square to their faces.
  mat3 m = mat3(aModel);
  vec3 n = normalize(mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal);
  vec3 toEye = uOrthographic ? uToEye : normalize(uEyePosition - world.xyz);
  if (dot(n, toEye) < 0.0) n = -n;  // a mirroring placement turns the face round
  float facing = dot(n, uToSun);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 sun = uSunColor * max(facing, 0.0);
  float rim = 1.0 - max(dot(n, toEye), 0.0);
  rim = rim * rim * rim * 0.24;
  float aboveFloor = smoothstep(uFloorY - 0.02, uFloorY + 0.08, world.y);
#ifdef FLOOR
  vec3 rimColor = vec3(1.0, 0.96, 0.88) * rim * aboveFloor;
  vColor = vec4(uUnlit ? albedo : albedo * (ambient + sun) + rimColor, aTint.a);
  vShadowed = uUnlit ? albedo : albedo * (ambient + sun * (1.0 - uShadowStrength)) + rimColor;
  vLight = (uLightViewProjection * world).xyz * 0.5 + 0.5;
  vFloor = world.xz;
#else
  // Looked up at every corner, each pushed off the surface along its normal, as the per-pixel
  // lookup is, against acne (a corner shared with other faces may carry another face's normal:
  // it pushes the same way off a rounded surface). A face turned away from the sun gets no sun.
  vec3 p = (uLightViewProjection * vec4(world.xyz + n * (uShadowWorldTexel * 1.5), 1.0)).xyz * 0.5 + 0.5;
  bool outside = p.z >= 1.0 || any(lessThanEqual(p.xy, vec2(0.0))) || any(greaterThanEqual(p.xy, vec2(1.0)));
  float lit = outside ? 1.0 : texture(uShadowMap, vec3(p.xy, p.z - 0.0008));
  bool underFloor = all(greaterThanEqual(world.xz, uFloorArea.xy)) && all(lessThanEqual(world.xz, uFloorArea.zw));
  vShade = vec4(albedo * (ambient + sun * (1.0 - uShadowStrength)), aTint.a);
  vSun = vec4(albedo * sun * uShadowStrength, n.y > 0.7 ? 0.0 : 1.0);
  vRim = rim;
  vSurface = vec4(world.y - uFloorY, lit, underFloor ? 1.0 : 0.0, aboveFloor);
  if (uUnlit) {
    vShade.rgb = albedo;
    vSun = vec4(0.0);
    vRim = 0.0;
    vSurface = vec4(1.0, 0.0, 0.0, 0.0);  // above the floor, no side, no rim: its own colour
  }
#endif
}
)";

inline constexpr const char* kVertexLitFragment = R"(
out vec4 fragColor;
#ifdef FLOOR
flat in vec4 vColor;
flat in vec3 vShadowed;
in vec3 vLight;
in vec2 vFloor;
uniform sampler2D uFloorShadow;
uniform float uTiles;
void main() {
  bool outside = any(lessThanEqual(vLight.xy, vec2(0.0))) || any(greaterThanEqual(vLight.xy, vec2(1.0)));
  float lit = outside ? 1.0 : texture(uFloorShadow, vLight.xy).r;
  vec3 color = mix(vShadowed, vColor.rgb, lit);
  vec2 cell = floor(vFloor / max(uTiles, 1e-3));
  if (uTiles > 0.0) color *= mod(cell.x + cell.y, 2.0) < 1.0 ? 1.03 : 0.97;
  fragColor = vec4(color, vColor.a);
}
#else
flat in vec4 vShade;
flat in vec4 vSun;
flat in float vRim;
in vec4 vSurface;
uniform float uFloorFadeDepth;
uniform vec3 uFloorFadeColor;
void main() {
  float height = vSurface.x;
  // Sides darken towards the floor they stand on (the floor itself, facing up, is left alone).
  float contact = height < 0.0 ? 1.0 : mix(1.0, mix(0.62, 1.0, smoothstep(0.0, 0.28, height)), vSun.a);
  vec3 color = (vShade.rgb + vSun.rgb * vSurface.y) * contact + vec3(1.0, 0.96, 0.88) * (vRim * vSurface.w);
  float below = clamp(-height / uFloorFadeDepth, 0.0, 1.0);
  color = mix(color, uFloorFadeColor, vSurface.z * below * (2.0 - below));
  fragColor = vec4(color, vShade.a);
}
#endif
)";

// The shadow pass of the vertex-lit picture: depth as kDepthVertex draws it, and in the colour
// attachment 0 wherever a caster above the floor stands between the floor and the sun (cleared
// to 1): what lies flat on the floor reads its shadow there with one filtered lookup.
inline constexpr const char* kFloorCoverageVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProjection;
uniform float uFloorY;
out float vHeight;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vHeight = world.y - uFloorY;
  gl_Position = uLightViewProjection * world;
}
)";

inline constexpr const char* kFloorCoverageFragment = R"(#version 330 core
in float vHeight;
out float coverage;
void main() {
  if (vHeight < 0.0) discard;  // what has sunk below the floor cannot shade it
  coverage = 0.0;
}
)";

// The floor a frame is measured against: every instance in its own colour, nothing else.
inline constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aTint;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aTint;
  gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kFlatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// A full-screen triangle: the sky, lighter towards the top, darkening slightly at the rim.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  vec3 c = mix(uBottom, uTop, smoothstep(0.0, 1.0, vUv.y));
  vec2 d = vUv - 0.5;
  c *= 1.0 - 0.18 * dot(d, d);
  fragColor = vec4(c, 1.0);
}
)";

// Camera-facing text quads.
inline constexpr const char* kLabelVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uViewProjection;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kLabelFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = vec4(t.rgb * uTint.rgb, t.a * uTint.a);
}
)";

}  // namespace engine::shaders
