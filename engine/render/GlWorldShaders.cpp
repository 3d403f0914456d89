// The world round the course: the sky dome, the sea and the surf at the islands. Each has a
// cheap form for the low quality level, which a software renderer runs: the sky is worked out
// on a coarse grid, the sea is lit at its vertices.
#include <string>

#include "engine/render/GlShaders.h"

namespace engine::gl {

namespace {

// What both forms of the sky share: its uniforms and the parts of its picture.
const char* const kSkyCommon = R"(
uniform mat4 uInvViewProj; uniform vec3 uCameraPos, uLightDir; uniform float uTime;
uniform vec4 _SkyTopColor, _SkyHorizonColor, _GroundColor, _SunColor, _SunDirection, _CloudColor;
uniform float _SunSize, _Stars, _Clouds, _Exposure, _Rotation, _Moon, _SunFromLight;
float Hash(vec3 p) { p = fract(p * 0.3183099 + 0.1); p *= 17.0; return fract(p.x * p.y * p.z * (p.x + p.y + p.z)); }
// The sun stands where the scene's light comes from, so shading, glint and disc agree.
vec3 SunDir() { return normalize(_SunFromLight > 0.5 ? -uLightDir : _SunDirection.xyz); }
// The direction across the ground turned with the sky (stars and clouds turn with it).
vec2 Turned(vec3 d) {
    float r = radians(_Rotation);
    return mat2(cos(r), -sin(r), sin(r), cos(r)) * d.xz;
}
// The horizon-to-zenith gradient, brighter towards a low sun as the light scatters, and below
// the horizon the haze the sea and the islands melt into.
vec3 Gradient(float h, float cosA) {
    float up = clamp(h, 0.0, 1.0);
    vec3 c = mix(_SkyHorizonColor.rgb, _SkyTopColor.rgb, pow(up, 0.5));
    c += _SunColor.rgb * pow(max(cosA, 0.0), 6.0) * 0.22 * (1.0 - up);
    return mix(c, _GroundColor.rgb, smoothstep(0.0, -0.04, h));
}
// The disc between the cosines of its edge (`edge`: outer, inner); the moon's is a crescent,
// the disc minus one pushed aside.
vec3 SunDisc(vec3 c, vec3 d, vec3 sd, float cosA, vec2 edge) {
    float disc = smoothstep(edge.x, edge.y, cosA);
    if (_Moon < 0.5) return mix(c, _SunColor.rgb * 1.6, disc);
    vec3 side = normalize(cross(sd, vec3(0.0, 1.0, 0.0)) + vec3(0.0, 0.3, 0.0));
    float shadow = smoothstep(edge.x, edge.y, dot(d, normalize(sd + side * _SunSize * 0.55)));
    return mix(c, _SunColor.rgb * 1.1, disc * (1.0 - shadow * 0.85));
}
vec3 SunHalo(float cosA) {
    float a = max(cosA, 0.0);
    return _Moon > 0.5 ? _SunColor.rgb * pow(a, 300.0) * 0.15
                       : _SunColor.rgb * (pow(a, 90.0) * 0.35 + pow(a, 12.0) * 0.1);
}
vec3 Stars(vec3 c, vec3 d, vec2 rd) {
    vec3 cell = floor(vec3(rd.x, d.y, rd.y) * 220.0);
    float s = Hash(cell);
    float tw = 0.65 + 0.35 * sin(uTime * 1.7 + s * 40.0);
    return c + vec3(step(0.988, s) * tw * _Stars * smoothstep(0.02, 0.35, d.y));
}
// A flat deck of cloud seen from below, drifting with the wind: where on its texture the sky
// in direction `d` is.
vec2 CloudUv(vec2 rd, float h) {
    return rd / (h + 0.1) * 0.16 + vec2(uTime * 0.0015, uTime * 0.0007);
}
// Thick middles darker, edges towards the sun lit (`sunLight`: the sun's share on them).
vec3 Clouds(vec3 c, float n, vec3 sunLight, float fade) {
    float cov = smoothstep(1.0 - _Clouds, 1.0 - _Clouds + 0.28, n);
    vec3 cloud = _CloudColor.rgb * mix(1.05, 0.72, smoothstep(0.5, 1.0, n));
    cloud += sunLight * (1.0 - cov * 0.5);
    return mix(c, cloud, cov * fade);
}
)";

}  // namespace

// The full sky, worked out afresh at each pixel. Drawn as three vertices without a vertex buffer.
ShaderSource SkyShader() {
    // The triangle reaches from (-1, -1) to 3 on either axis and so covers the screen. With z and
    // w both 1 its depth is exactly 1.0, the far plane, so it needs a depth test that lets equal
    // values pass.
    static const char* vs = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
    // The layers go from far to near: gradient, sun, stars, then clouds, which therefore cover the
    // sun and the stars; exposure scales the sum. A cosine falls as the angle grows, so
    // cos(_SunSize) is the disc's outer edge and the larger cos(_SunSize * 0.85) its inner one.
    // The h > 0 test also keeps CloudUv's divisor h + 0.1 above 0.1. The two cloud reads weigh 0.7
    // and 0.3 and so stay within 0..1; with _Clouds 0.4 cover begins at 0.6 and is complete at
    // 0.88.
    static const std::string fs = std::string("#version 330 core\n") + kSkyCommon + R"(
in vec2 vNdc; out vec4 fragColor;
uniform sampler2D _CloudTex;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - uCameraPos);
    float h = d.y;
    vec3 sd = SunDir();
    float cosA = dot(d, sd);
    vec3 c = Gradient(h, cosA);
    if (_SunSize > 0.0 && h > -0.02)
        c = SunDisc(c, d, sd, cosA, vec2(cos(_SunSize), cos(_SunSize * 0.85))) + SunHalo(cosA);
    vec2 rd = Turned(d);
    if (_Stars > 0.0 && h > 0.0) c = Stars(c, d, rd);
    if (_Clouds > 0.0 && h > 0.0) {
        vec2 uv = CloudUv(rd, h);
        float n = texture(_CloudTex, uv).r * 0.7 + texture(_CloudTex, uv * 2.7 + vec2(0.31, 0.17)).r * 0.3;
        c = Clouds(c, n, _SunColor.rgb * pow(max(cosA, 0.0), 8.0) * 0.35, smoothstep(0.0, 0.18, h) * 0.92);
    }
    fragColor = vec4(c * _Exposure, 1.0);
}
)";
    // The fragment text is put together at run time, so it is static: a local string would be gone
    // before the caller could compile it.
    return {vs, fs.c_str()};
}

// The low level's sky: the same picture on a coarse grid over the screen. What changes slowly
// across the sky (gradient, glow, haze, the sun's halo, where the clouds lie and how the sun
// lights them) is worked out at the grid's corners; each pixel only cuts the sun's disc, reads
// the clouds once and, at night, places the stars.
ShaderSource LowSkyShader() {
    // The grid size is written into the text from the header's constants, so the shader and the
    // index list in GlDevice::DrawSky can't drift apart. With 25 corners a row, vertex 26 is
    // column 1, row 1. The height is held at 0 or more for CloudUv, because a corner at -0.1 would
    // divide by zero and spoil the cells that reach over the horizon. The sun's direction and
    // edges are the same at all corners, so they are passed flat.
    static const std::string vs = std::string("#version 330 core\n") + kSkyCommon +
                                  "const int kColumns = " + std::to_string(kLowSkyColumns) +
                                  ", kRows = " + std::to_string(kLowSkyRows) + ";\n" + R"(
out vec3 vDir; out vec3 vColor; out vec3 vCloudSun; out vec2 vCloudUv; out float vCloudFade;
flat out vec2 vSunEdge; flat out vec3 vSun;
void main() {
    // The grid's corners row by row; the cells' triangles index them.
    ivec2 at = ivec2(gl_VertexID % (kColumns + 1), gl_VertexID / (kColumns + 1));
    vec2 p = vec2(at) / vec2(kColumns, kRows) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - uCameraPos);
    float h = d.y;
    vSun = SunDir();
    float cosA = dot(d, vSun);
    vec3 c = Gradient(h, cosA);
    if (_SunSize > 0.0 && h > -0.02) c += SunHalo(cosA);
    vDir = d;
    vColor = c;
    vCloudUv = CloudUv(Turned(d), max(h, 0.0));
    vCloudFade = _Clouds > 0.0 ? smoothstep(0.0, 0.18, h) * 0.92 : 0.0;
    vCloudSun = _SunColor.rgb * pow(max(cosA, 0.0), 8.0) * 0.35;
    vSunEdge = vec2(cos(_SunSize), cos(_SunSize * 0.85));
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
    // Interpolation shortens the direction between corners, so it is made unit length again before
    // the sun's sharp edge and the stars are placed by it. The halo is already part of vColor, so
    // here the disc is laid over it. The cloud texture is read once instead of twice, and exposure
    // again comes last.
    static const std::string fs = std::string("#version 330 core\n") + kSkyCommon + R"(
in vec3 vDir; in vec3 vColor; in vec3 vCloudSun; in vec2 vCloudUv; in float vCloudFade;
flat in vec2 vSunEdge; flat in vec3 vSun;
out vec4 fragColor;
uniform sampler2D _CloudTex;
void main() {
    vec3 c = vColor;
    vec3 d = normalize(vDir);
    if (_SunSize > 0.0 && d.y > -0.02) c = SunDisc(c, d, vSun, dot(d, vSun), vSunEdge);
    if (_Stars > 0.0 && d.y > 0.0) c = Stars(c, d, Turned(d));
    if (vCloudFade > 0.0) c = Clouds(c, texture(_CloudTex, vCloudUv).r, vCloudSun, vCloudFade);
    fragColor = vec4(c * _Exposure, 1.0);
}
)";
    // Both texts are assembled once, on the first call, and stay alive for these pointers.
    return {vs.c_str(), fs.c_str()};
}

// One source for two forms. Both move the grid's vertices with the swell; with
// VELKARO_VERTEX_LIGHTING the vertex shader also works out the final colour, otherwise each pixel
// does so with ripples added. The water colour and Fresnel formulas stand in both shaders, so a
// change to one has to be made in the other.
ShaderSource OceanShader() {
    // Adds four sine waves, at most 0.8 + 0.45 + 0.25 + 0.12 = 1.62 high together. Longer waves
    // run faster, as on deep water: for 90 m, k is 0.07 and sqrt(9.8 * k) about 0.83 radians a
    // second, a period of some 7.6 seconds. The slope is the derivative of the same sum, so the
    // normal fits the surface, and it fades by the same factor as the height: full to 250, half at
    // 575, flat from 900.
    static const char* vs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel, uView, uProjection;
uniform vec3 uCameraPos, uLightDir, uLightColor, uAmbient, uFogColor;
uniform int uFog; uniform float uFogDensity, uTime;
uniform vec4 _Color;
out vec3 vWorld; out vec3 vNormal;
#ifdef VELKARO_VERTEX_LIGHTING
out vec3 vLit;
#endif
// Long swells: direction, wavelength (m), height (m).
const vec4 kWaves[4] = vec4[4](vec4(0.8, 0.6, 90.0, 0.8), vec4(-0.45, 0.89, 55.0, 0.45),
                               vec4(0.96, -0.28, 34.0, 0.25), vec4(-0.6, -0.8, 21.0, 0.12));
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    // The swell fades out far away, where the grid is too coarse to carry it.
    float near = 1.0 - smoothstep(250.0, 900.0, length(world.xz - uCameraPos.xz));
    float h = 0.0; vec2 slope = vec2(0.0);
    for (int i = 0; i < 4; ++i) {
        float k = 6.2831853 / kWaves[i].z;
        float ph = k * dot(kWaves[i].xy, world.xz) - sqrt(9.8 * k) * uTime;
        h += kWaves[i].w * sin(ph);
        slope += kWaves[i].w * k * cos(ph) * kWaves[i].xy;
    }
    world.y += h * near;
    vWorld = world.xyz;
    vNormal = normalize(vec3(-slope.x * near, 1.0, -slope.y * near));
#ifdef VELKARO_VERTEX_LIGHTING
    vec3 v = normalize(uCameraPos - world.xyz);
    vec3 l = normalize(-uLightDir);
    float nv = max(dot(vNormal, v), 0.0);
    float fres = 0.03 + 0.97 * pow(1.0 - nv, 5.0);
    vec3 body = _Color.rgb * mix(1.35, 0.8, nv) * (uAmbient + uLightColor * (0.35 + 0.4 * max(l.y, 0.0)));
    vec3 c = mix(body, uFogColor, fres);
    c += uLightColor * pow(max(dot(vNormal, normalize(l + v)), 0.0), 90.0) * 1.5;
    // Hazed here too: each pixel only takes its colour.
    float k = uFogDensity * length(uCameraPos - world.xyz);
    vLit = uFog != 0 ? mix(uFogColor, c, exp(-k * k)) : c;
#endif
    gl_Position = uProjection * uView * world;
}
)";
    // In the vertex-lit form vLit already has its haze, so adding any here would count it twice.
    // Otherwise the ripples tilt the normal, at full weight up to 150 away and a fifth of it from
    // 1600, where they would be finer than a pixel and flicker. The reflected share is 0.03
    // looking straight down, about 0.06 at a cosine of 0.5 and 1 at a grazing angle, where the sea
    // takes on the horizon's haze colour.
    static const char* fs = R"(#version 330 core
in vec3 vWorld; in vec3 vNormal; out vec4 fragColor;
uniform vec3 uCameraPos, uLightDir, uLightColor, uAmbient, uFogColor;
uniform int uFog; uniform float uFogDensity, uTime;
uniform vec4 _Color;
uniform sampler2D _RippleTex;
#ifdef VELKARO_VERTEX_LIGHTING
in vec3 vLit;
#endif
void main() {
    vec3 toEye = uCameraPos - vWorld;
    float dist = length(toEye);
#ifdef VELKARO_VERTEX_LIGHTING
    fragColor = vec4(vLit, 1.0);
#else
    // Ripples: two scrolling reads of a normal texture over the swell's normal.
    vec2 p = vWorld.xz;
    vec3 r1 = texture(_RippleTex, p * 0.031 + vec2(uTime * 0.011, uTime * 0.007)).xyz * 2.0 - 1.0;
    vec3 r2 = texture(_RippleTex, p * 0.077 - vec2(uTime * 0.013, -uTime * 0.017)).xyz * 2.0 - 1.0;
    float calm = 1.0 - smoothstep(150.0, 1600.0, dist) * 0.8;
    vec3 n = normalize(vNormal + vec3(r1.x + r2.x, 0.0, r1.y + r2.y) * 0.22 * calm);
    vec3 v = toEye / dist;
    vec3 l = normalize(-uLightDir);
    float nv = max(dot(n, v), 0.0);
    float fres = 0.03 + 0.97 * pow(1.0 - nv, 5.0);
    vec3 body = _Color.rgb * mix(1.35, 0.8, nv) * (uAmbient + uLightColor * (0.35 + 0.4 * max(l.y, 0.0)));
    vec3 c = mix(body, uFogColor, fres);
    float spec = pow(max(dot(n, normalize(l + v)), 0.0), 240.0);
    c += uLightColor * spec * 3.0;
    if (uFog != 0) {
        float k = uFogDensity * dist;
        c = mix(uFogColor, c, exp(-k * k));
    }
    fragColor = vec4(c, 1.0);
#endif
}
)";
    return {vs, fs};
}

// Surf round an island: uv.x runs from the shore (0) out to the ring's edge (1).
ShaderSource FoamShader() {
    // Slots 0 and 4 are those kMeshVertex uses for position and the first uv set, so the surf can
    // be drawn as an ordinary mesh.
    static const char* vs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec2 aUv0;
uniform mat4 uModel, uView, uProjection;
out vec3 vWorld; out vec2 vUv0;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz; vUv0 = aUv0;
    gl_Position = uProjection * uView * world;
}
)";
    // The squared falloff leaves 1 at the shore, 0.25 halfway and 0 at the rim, so the ring has no
    // visible outer edge. The bands move outwards, by 1.4 / 22 = 0.064 of the ring's width a
    // second, and the inner sine bends them along the shore. Haze thins the alpha instead of
    // tinting the colour, because the sea behind is hazed already. The shader needs blending on to
    // show as foam.
    static const char* fs = R"(#version 330 core
in vec3 vWorld; in vec2 vUv0; out vec4 fragColor;
uniform vec3 uCameraPos, uLightColor, uAmbient, uFogColor;
uniform int uFog; uniform float uFogDensity, uTime;
uniform vec4 _Color;
void main() {
    float r = vUv0.x;
    float band = 0.5 + 0.5 * sin(r * 22.0 - uTime * 1.4 + sin(vUv0.y * 40.0) * 0.8);
    float a = (1.0 - r) * (1.0 - r) * mix(0.35, 1.0, band) * _Color.a;
    vec3 c = _Color.rgb * (uAmbient * 0.8 + uLightColor * 0.6);
    if (uFog != 0) {
        float k = uFogDensity * length(uCameraPos - vWorld);
        a *= exp(-k * k);
    }
    fragColor = vec4(c, a);
}
)";
    return {vs, fs};
}

}  // namespace engine::gl
