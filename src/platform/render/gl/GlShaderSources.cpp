#include "platform/render/gl/GlShaderSources.h"

namespace pp::gl {

// The share of a surface's own colour left at view depth d: every fog mode as one expression
// (see FogTerms), with the parameters linear scale, linear offset, exp rate, exp2 rate.
#define PP_FOG_SHARE_GLSL                                                         \
    "float FogShare(vec4 fog, float d) {\n"                                       \
    "    float k = fog.w * d;\n"                                                  \
    "    return clamp(fog.x * d + fog.y, 0.0, 1.0) * exp2(-fog.z * d - k * k);\n" \
    "}\n"

// Soft light: a wrapped (half-Lambert) key light, a sky-to-ground ambient and a faint rim so
// silhouettes separate from what is behind them. Our shapes are flat-faced, so the light is
// worked out per vertex; only the fog, which changes along the long floor, is per pixel, from
// the pixel's depth and one exp2 that covers every fog mode (see FogTerms). That keeps the pixel
// work small for software GL. A material may also ask to be drawn unlit in its own colour (an
// outline that must read as exactly that colour) and to take on a shade with depth (walls
// behind the front one, so a hole never shows the same colour behind it), per vertex as well.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec4 uOutline;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uShade;  // unlit share; the depth shade: from, to (metres), on
uniform vec3 uShadeColor;  // what the colour is multiplied with from the depth shade's end on
out vec4 vLit;
out vec2 vGround;  // height above the floor; how upright the face is

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 v = normalize(uCameraPosition - world.xyz);
    // Double-sided: a face seen from behind is lit as its other side.
    if (dot(n, v) < 0.0) n = -n;
    float wrap = dot(n, uLightDirection) * 0.5 + 0.5;
    wrap *= wrap;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 base = uColor.rgb * aColor.rgb;
    float fresnel = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0);
    vec3 rim = mix(vec3(0.08), uOutline.rgb * 0.8, uOutline.a) * fresnel;
    vGround = vec2(world.y, (1.0 - max(n.y, 0.0)) * (1.0 - uShade.x));  // none when unlit
    vec4 clip = uViewProjection * world;
    vec3 lit = mix(base * (ambient + uLightColor * wrap) + rim, base, uShade.x);
    lit *= mix(vec3(1.0), uShadeColor, uShade.w * smoothstep(uShade.y, uShade.z, clip.w));
    vLit = vec4(lit, mix(uColor.a * aColor.a, 1.0, fresnel * uOutline.a * 0.6));
    gl_Position = clip;
}
)";

const char* const kLitFragment = PP_FOG_SHARE_GLSL R"(
in vec4 vLit;
in vec2 vGround;
uniform vec4 uFog;  // linear scale, linear offset, exp rate, exp2 rate
uniform vec3 uFogColor;
out vec4 fragColor;

void main() {
    float f = FogShare(uFog, 1.0 / gl_FragCoord.w);  // from the depth along the view
    // Upright faces darken a little toward the floor, so shapes sit on it instead of floating.
    // Per pixel: across a wall's long triangles a per-vertex value would show as bands.
    float grounding = 1.0 - 0.2 * vGround.y * (1.0 - smoothstep(0.0, 0.9, vGround.x));
    fragColor = vec4(mix(uFogColor, min(vLit.rgb * grounding, vec3(1.0)), f), vLit.a);
}
)";

// A full-screen triangle; the gradient follows the view direction's height, so it stays put
// in the world when the camera tilts.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTanHalf;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(uForward + uRight * vNdc.x * uTanHalf.x + uUp * vNdc.y * uTanHalf.y);
    float t = smoothstep(-0.05, 0.45, dir.y);
    fragColor = vec4(mix(uBottom, uTop, t), 1.0);
}
)";

// Edges without stair steps for the price of one pass over the window (multisampling costs a
// software GL several times the frame). Where a pixel's four neighbours differ enough in
// brightness to be an edge, the pixel is blended with the pixels along that edge, which spreads
// each step of a slanted rim over its neighbours; flat areas are copied as they are. Every tap
// reads a whole pixel: software GL pays several times more for a filtered tap, and the edge runs
// near enough to a row or a column for the taps along it to be the row's or the column's.
const char* const kSmoothEdgesFragment = R"(
uniform sampler2D uFrame;
uniform ivec2 uLast;  // the frame's last column and row: taps past the border read the border
out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 At(ivec2 p) { return texelFetch(uFrame, clamp(p, ivec2(0), uLast), 0).rgb; }

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 centre = texelFetch(uFrame, p, 0).rgb;
    vec3 north = At(p + ivec2(0, 1)), south = At(p - ivec2(0, 1));
    vec3 east = At(p + ivec2(1, 0)), west = At(p - ivec2(1, 0));
    float c = Luma(centre), n = Luma(north), s = Luma(south), e = Luma(east), w = Luma(west);
    float lo = min(c, min(min(n, s), min(e, w)));
    float hi = max(c, max(max(n, s), max(e, w)));
    if (hi - lo < max(0.04, hi * 0.12)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    // Brightness changing more from south to north than from west to east: the edge runs along
    // the row, and the taps go along it.
    bool alongRow = abs(n - s) >= abs(e - w);
    ivec2 step = alongRow ? ivec2(1, 0) : ivec2(0, 1);
    vec3 near = 0.5 * (alongRow ? east + west : north + south);
    vec3 far = 0.5 * (At(p + 2 * step) + At(p - 2 * step));
    vec3 blend = 0.4 * centre + 0.4 * near + 0.2 * far;
    // Past the local range the far taps left the edge (a corner): the near ones alone.
    float b = Luma(blend);
    fragColor = vec4(b < lo || b > hi ? 0.5 * (centre + near) : blend, 1.0);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.7, 1.0, r));
    if (a <= 0.003) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// A text's quad in the world: its image tinted, fogged like the surfaces around it.
const char* const kWorldTextVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uViewProjection;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kWorldTextFragment = PP_FOG_SHARE_GLSL R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform vec4 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * uTint;
    if (c.a < 0.004) discard;
    fragColor = vec4(mix(uFogColor, c.rgb, FogShare(uFog, 1.0 / gl_FragCoord.w)), c.a);
}
)";

#undef PP_FOG_SHARE_GLSL

}  // namespace pp::gl
