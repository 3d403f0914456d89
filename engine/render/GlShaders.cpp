/*
 * Holds the GLSL text of the mesh, interface, particle, shadow and copy shaders and hands it out
 * as vertex and fragment pairs, some by material name and some by function. Lit fragment shaders
 * are glued from a version line, the shared lighting helpers and a body of their own. Where
 * VELKARO_VERTEX_LIGHTING is defined, the same text moves light and haze to the vertices. Lookups
 * return pointers into tables built on first use, which stay valid for the rest of the run. The
 * mesh table points into strings built at start-up, so it must not be asked for before those
 * exist.
 */
#include "engine/render/GlShaders.h"

#include <map>

namespace engine::gl {
namespace {

// Shared by every lit mesh shader.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUv0;
layout(location = 5) in vec2 aUv1;
uniform mat4 uModel, uView, uProjection, uShadowMatrix;
out vec3 vWorld; out vec3 vNormal; out vec4 vTangent; out vec4 vColor;
out vec2 vUv0; out vec2 vUv1; out vec4 vShadow;
#ifdef VELKARO_VERTEX_LIGHTING
uniform vec3 uCameraPos, uLightDir, uLightColor, uAmbient;
uniform int uFog; uniform float uFogDensity;
out vec3 vDiffuse; out vec3 vSpecular; out vec3 vBelowDiffuse; out float vFogKeep;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    mat3 nm = transpose(inverse(mat3(uModel)));
    vWorld = world.xyz;
    vNormal = normalize(nm * aNormal);
    vTangent = vec4(normalize(mat3(uModel) * aTangent.xyz), aTangent.w);
    vColor = aColor; vUv0 = aUv0; vUv1 = aUv1;
    vShadow = uShadowMatrix * world;
#ifdef VELKARO_VERTEX_LIGHTING
    // The low quality level lights at the vertices: the light terms for either face.
    vec3 l = normalize(-uLightDir);
    vec3 v = normalize(uCameraPos - world.xyz);
    vec3 n = vNormal;
    vec3 h = normalize(l + v);
    float ndl = max(dot(n, l), 0.0), ndlBack = max(dot(-n, l), 0.0);
    vDiffuse = uAmbient * mix(0.65, 1.15, n.y * 0.5 + 0.5) + uLightColor * ndl;
    vBelowDiffuse = uAmbient * mix(0.65, 1.15, -n.y * 0.5 + 0.5) + uLightColor * ndlBack;
    vSpecular = ndl > 0.0 ? uLightColor * pow(max(dot(n, h), 0.0), 32.0) : vec3(0.0);
    // The haze too: how much of the surface's own colour is left at this distance.
    float k = uFogDensity * length(uCameraPos - world.xyz);
    vFogKeep = uFog != 0 ? exp(-k * k) : 1.0;
#endif
    gl_Position = uProjection * uView * world;
}
)";

// Lighting helpers appended to every lit fragment shader.
constexpr const char* kLighting = R"(
uniform vec3 uCameraPos, uLightDir, uLightColor, uAmbient, uFogColor;
uniform int uShadows, uFog; uniform float uFogDensity;
uniform sampler2DShadow uShadowMap;
in vec3 vWorld; in vec3 vNormal; in vec4 vTangent; in vec4 vColor;
in vec2 vUv0; in vec2 vUv1; in vec4 vShadow;
out vec4 fragColor;
float Shadow(vec3 n) {
    if (uShadows == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = max(0.0025 * (1.0 - dot(n, -uLightDir)), 0.0008);
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x) for (int y = -1; y <= 1; ++y)
        lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - bias));
    return mix(0.25, 1.0, lit / 9.0);
}
// Squared-exponential haze: the course stays crisp, the far islands and the sea's edge melt
// into the sky's horizon colour. The low level works it out at the vertices.
#ifdef VELKARO_VERTEX_LIGHTING
in float vFogKeep;
vec3 Fog(vec3 c) { return mix(uFogColor, c, vFogKeep); }
#else
vec3 Fog(vec3 c) {
    if (uFog == 0) return c;
    float k = uFogDensity * length(uCameraPos - vWorld);
    return mix(uFogColor, c, exp(-k * k));
}
#endif
#ifdef VELKARO_VERTEX_LIGHTING
in vec3 vDiffuse; in vec3 vSpecular; in vec3 vBelowDiffuse;
vec3 Light(vec3 albedo, vec3 n, vec3 specColor, float shininess) {
    vec3 c = albedo * (gl_FrontFacing ? vDiffuse : vBelowDiffuse) + specColor * vSpecular;
    return Fog(c);
}
// Surface detail maps are a per-pixel cost the low level does without.
vec3 Perturb(vec3 n, vec3 tn, float strength) { return n; }
#else
vec3 Light(vec3 albedo, vec3 n, vec3 specColor, float shininess) {
    vec3 l = normalize(-uLightDir);
    vec3 v = normalize(uCameraPos - vWorld);
    float ndl = max(dot(n, l), 0.0);
    float sh = Shadow(n);
    vec3 h = normalize(l + v);
    float spec = ndl > 0.0 ? pow(max(dot(n, h), 0.0), shininess) : 0.0;
    // Sky-lit from above, bounce from below.
    vec3 ambient = uAmbient * mix(0.65, 1.15, n.y * 0.5 + 0.5);
    vec3 c = albedo * (ambient + uLightColor * ndl * sh) + specColor * uLightColor * spec * sh;
    return Fog(c);
}
vec3 Perturb(vec3 n, vec3 tn, float strength) {
    vec3 t = normalize(vTangent.xyz - n * dot(n, vTangent.xyz));
    vec3 b = cross(n, t) * (vTangent.w < 0.0 ? -1.0 : 1.0);
    tn = normalize(vec3(tn.xy * strength, max(tn.z, 0.001)));
    return normalize(t * tn.x + b * tn.y + n * tn.z);
}
#endif
)";

// Texture times tint times vertex colour, then lit. The version line has to come first in GLSL, so
// it is put before the shared helpers. _MainTex_ST scales the coordinates by xy and shifts them by
// zw. The normal is flipped on back faces, so thin two-sided meshes are lit from either side.
// _Glossiness 0.5 gives a highlight of 0.18 + 0.25 = 0.43 with exponent 24 + 50 = 74; with vertex
// lighting the exponent is fixed at 32 and this one is ignored.
const std::string kStandardFrag = std::string("#version 330 core\n") + kLighting + R"(
uniform vec4 _Color; uniform sampler2D _MainTex; uniform vec4 _MainTex_ST;
uniform float _Glossiness;
void main() {
    vec4 tex = texture(_MainTex, vUv0 * _MainTex_ST.xy + _MainTex_ST.zw);
    vec4 albedo = tex * _Color * vColor;
    vec3 n = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
    fragColor = vec4(Light(albedo.rgb, n, vec3(0.18 + _Glossiness * 0.5), 24.0 + _Glossiness * 100.0), albedo.a);
}
)";

// Car paint: the lit base coat under a clear coat that mirrors a simple sky (dark below the
// horizon, a bright band at it, the sky's colour above), strongest at grazing angles, and a
// tight highlight of the sun on top, so that any colour the player picks reads as lacquer.
const std::string kCarFrag = std::string("#version 330 core\n") + kLighting + R"(
uniform vec4 _MainColor; uniform vec4 _DecalColor; uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
vec3 ClearCoat(vec3 base, vec3 n, vec3 v) {
    vec3 r = reflect(-v, n);
    vec3 skyTop = mix(uAmbient, vec3(1.0), 0.45);
    vec3 ground = uAmbient * 0.25;
    vec3 env = mix(ground, skyTop, smoothstep(-0.08, 0.3, r.y));
    env += vec3(0.55) * exp(-abs(r.y - 0.02) * 28.0);
    float fres = 0.14 + 0.86 * pow(1.0 - max(dot(n, v), 0.0), 3.0);
    vec3 l = normalize(-uLightDir);
    float rl = max(dot(r, l), 0.0);
    // A tight glint of the sun, and a broad sheen round it that lights whole facets of the
    // low-poly body, so that any colour reads as polished.
    float sun = pow(rl, 260.0) * 2.2 + pow(rl, 16.0) * 0.45;
    return mix(base, env, fres * 0.6) + uLightColor * sun;
}
void main() {
    vec4 decal = texture(_MainTex, vUv0 * _MainTex_ST.xy + _MainTex_ST.zw);
    vec3 albedo = mix(_MainColor.rgb, decal.rgb * _DecalColor.rgb, decal.a * _DecalColor.a);
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 c = Light(albedo, n, vec3(0.35), 48.0);
    fragColor = vec4(ClearCoat(c, n, v), 1.0);
}
)";

// The detail texture is doubled, so mid-grey 0.5 leaves the base colour as it is, while 0.25 at
// full _AlbedoStrength halves it. _NormalStrenth and _NormalStrength are two separate uniforms:
// the first scales _NormalMap, the second is added to 1 to scale _BumpMap. The second Perturb
// starts from the normal the first one bent, so the two reliefs add up. _Shininess 0.5 means
// exponent 64, and its floor of 0.01 keeps the exponent at 1.28 or more. The result is opaque
// whatever the textures' alpha.
const std::string kCourseFrag = std::string("#version 330 core\n") + kLighting + R"(
uniform vec4 _ColorA, _ColorB, _SpecColor;
uniform sampler2D _MainTex, _MaskTex, _BumpMap, _NormalMap;
uniform vec4 _MainTex_ST, _MaskTex_ST, _BumpMap_ST;
uniform float _NormalStrenth, _NormalStrength, _Shininess, _AlbedoStrength, _Enclosed;
// Inside a tube no sun reaches: two lamp strips along the ceiling light it, and nothing there
// is brighter than the lamps, so the interface over it stays readable at every level.
vec3 Enclosed(vec3 albedo) {
    float side = abs(abs(vUv0.x - 0.5) - 0.14);
    float lamp = smoothstep(0.035, 0.012, side);
    const vec3 lampColor = vec3(1.0, 0.93, 0.8);
    vec3 c = albedo * (uAmbient * 0.45 + lampColor * (0.42 + 0.18 * smoothstep(0.4, 0.0, side)));
    c = mix(c, lampColor * 0.88, lamp);
    return Fog(min(c, vec3(0.88)));
}
void main() {
    vec2 mainUv = vUv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    // The mask picks colour B over A; the second uv set carries the piece's own layout.
    // Vertex colours tint the result (segment colours of generated roads).
    float mask = texture(_MaskTex, vUv1 * _MaskTex_ST.xy + _MaskTex_ST.zw).r;
    vec3 base = mix(_ColorA.rgb, _ColorB.rgb, mask) * vColor.rgb;
    vec3 detail = texture(_MainTex, mainUv).rgb;
    vec3 albedo = base * mix(vec3(1.0), detail * 2.0, clamp(_AlbedoStrength, 0.0, 1.0));
    vec3 n = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
    vec3 bump = texture(_BumpMap, vUv0 * _BumpMap_ST.xy + _BumpMap_ST.zw).xyz * 2.0 - 1.0;
    vec3 nmap = texture(_NormalMap, mainUv).xyz * 2.0 - 1.0;
    n = Perturb(n, bump, 1.0 + _NormalStrength);
    n = Perturb(n, nmap, _NormalStrenth);
    float shin = max(_Shininess, 0.01) * 128.0;
    fragColor = vec4(_Enclosed > 0.5 ? Enclosed(albedo) : Light(albedo, n, _SpecColor.rgb, shin), 1.0);
}
)";

// Neither light nor haze is applied, so the colour is the same at any distance and time of day,
// and alpha passes through for blending. The inputs it doesn't read repeat what kMeshVertex puts
// out.
const std::string kUnlitFrag = R"(#version 330 core
in vec4 vColor; in vec2 vUv0; out vec4 fragColor;
in vec3 vWorld; in vec3 vNormal; in vec4 vTangent; in vec2 vUv1; in vec4 vShadow;
uniform vec4 _Color; uniform sampler2D _MainTex; uniform vec4 _MainTex_ST;
void main() { fragColor = texture(_MainTex, vUv0 * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * vColor; }
)";

// Maps layout units to clip space with y pointing up: on a 1280 x 720 layout, (0, 0) lands at (-1,
// -1), the bottom left corner, and (640, 360) at the centre. vPixel carries the position on
// unscaled, so the clip test works in the same units as uClipRect, even when the frame has another
// size.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aRectUv;
uniform vec2 uScreenSize;
out vec2 vUv; out vec4 vColor; out vec2 vPixel; out vec2 vRectUv;
void main() {
    vUv = aUv; vColor = aColor; vPixel = aPosition; vRectUv = aRectUv;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Every interface shader cuts the rounded corners of its clip (uClipRadius 0: none), in the
// same pixels as vPixel.
#define VELKARO_UI_CLIP                                                  \
    "uniform vec4 uClipRect; uniform float uClipRadius;\n"               \
    "float ClipCoverage(vec2 px) {\n"                                    \
    "    if (uClipRadius <= 0.0) return 1.0;\n"                          \
    "    vec2 h = uClipRect.zw * 0.5;\n"                                 \
    "    float r = min(uClipRadius, min(h.x, h.y));\n"                   \
    "    vec2 q = abs(px - (uClipRect.xy + h)) - (h - vec2(r));\n"       \
    "    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;\n" \
    "    return clamp(0.5 - d, 0.0, 1.0);\n"                             \
    "}\n"

// The clip touches alpha alone and so needs blending on. The radius is held to half the shorter
// side: a 100 x 40 clip with radius 60 uses 20. A pixel centred on the edge has distance 0 and
// coverage 0.5, and the change from full to none takes one unit, which smooths the curve.
constexpr const char* kUiDefault =
    "#version 330 core\n"
    "in vec2 vUv; in vec4 vColor; in vec2 vPixel; out vec4 fragColor;\n"
    "uniform sampler2D _MainTex; uniform vec4 _Color;\n" VELKARO_UI_CLIP R"(
void main() {
    fragColor = texture(_MainTex, vUv) * vColor * _Color;
    fragColor.a *= ClipCoverage(vPixel);
}
)";

// Plain colour: most panels, bands and veils. Without the texture read a software
// rasteriser fills them at a fraction of the cost.
constexpr const char* kUiFlat =
    "#version 330 core\n"
    "in vec4 vColor; in vec2 vPixel; out vec4 fragColor;\n"
    "uniform vec4 _Color;\n" VELKARO_UI_CLIP R"(
void main() {
    fragColor = vColor * _Color;
    fragColor.a *= ClipCoverage(vPixel);
}
)";

// The weights add up to 1, so white stays white and greys keep their brightness, while pure green
// becomes 0.587. Grey is taken after tint and vertex colour, so those change how bright the
// element is but can't colour it.
constexpr const char* kUiGray =
    "#version 330 core\n"
    "in vec2 vUv; in vec4 vColor; in vec2 vPixel; out vec4 fragColor;\n"
    "uniform sampler2D _MainTex; uniform vec4 _Color;\n" VELKARO_UI_CLIP R"(
void main() {
    vec4 c = texture(_MainTex, vUv) * vColor * _Color;
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(vec3(g), c.a * ClipCoverage(vPixel));
}
)";

// A soft diagonal band of light swept across the element by its tiling offset. The band is
// laid out in the element's own rectangle, so it stays straight across nine-slice borders
// and keeps its angle whatever the element's proportions.
constexpr const char* kUiLight =
    "#version 330 core\n"
    "in vec2 vUv; in vec4 vColor; in vec2 vPixel; in vec2 vRectUv; out vec4 fragColor;\n"
    "uniform sampler2D _MainTex; uniform vec4 _Color;\n" VELKARO_UI_CLIP R"(
uniform float _Brightness, _CosAngle, _SinAngle; uniform vec4 _LightTilingOffset;
void main() {
    vec4 c = texture(_MainTex, vUv) * vColor * _Color;
    vec2 p = vRectUv * _LightTilingOffset.xy - _LightTilingOffset.zw;
    float along = p.x * _CosAngle + p.y * _SinAngle;
    float band = smoothstep(0.5, 0.0, abs(fract(along) - 0.5) * 6.0);
    fragColor = vec4(c.rgb + vec3(band * _Brightness) * c.a, c.a * ClipCoverage(vPixel));
}
)";

// Built on the first call and not changed afterwards. The entries hold bare pointers: the c_str()
// ones stay good just as long as the strings above are left unmodified, and a map's elements don't
// move, so their addresses can be handed out. A new mesh shader needs an entry here to be found by
// name.
const std::map<std::string, ShaderSource>& MeshTable() {
    static const std::map<std::string, ShaderSource> t = {
        {"Standard", {kMeshVertex, kStandardFrag.c_str()}},
        {"CarBody", {kMeshVertex, kCarFrag.c_str()}},
        {"Course", {kMeshVertex, kCourseFrag.c_str()}},
        {"Unlit", {kMeshVertex, kUnlitFrag.c_str()}},
        {"Ocean", OceanShader()},
        {"Foam", FoamShader()},
    };
    return t;
}

}  // namespace

// Looks for the exact name, then for the part before the first slash. "Course/Tube" and
// "Course/Tube/Wet" both end at "Course", and "UI/Default" gives null, because there is no mesh
// shader called "UI". The rule holds for every entry, so "Standard/X" finds "Standard".
const ShaderSource* MeshShader(const std::string& name) {
    const auto& t = MeshTable();
    auto it = t.find(name);
    // Tried first, so a member of a family can be given a shader of its own by adding its full
    // name to the table.
    if (it != t.end()) return &it->second;
    // Families: "Course/Metal", "Course/Tube", ... share the course shader.
    auto slash = name.find('/');
    if (slash != std::string::npos) {
        it = t.find(name.substr(0, slash));
        if (it != t.end()) return &it->second;
    }
    return nullptr;
}

// Exact names only, without the family rule of MeshShader: "UI/ButtonLight/Blue" gives null. Both
// spellings of grey lead to the same source. The untextured form is an entry of its own and isn't
// chosen here from whether a texture is present; the caller has to ask for it by name.
const ShaderSource* UiShader(const std::string& name) {
    static const std::map<std::string, ShaderSource> t = {
        {"UI/Default", {kUiVertex, kUiDefault}},
        {"UI/Default (untextured)", {kUiVertex, kUiFlat}},
        {"UI/Grayscale", {kUiVertex, kUiGray}},
        {"UI/Greyscale", {kUiVertex, kUiGray}},
        {"UI/ButtonLight", {kUiVertex, kUiLight}},
    };
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

// There is no model matrix: the quads' corners must arrive in world space, already turned towards
// the camera if they are to face it. The attribute slots 0, 1 and 2 have to match the layout of
// the particle vertices.
ShaderSource ParticleShader() {
    static const char* vs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView, uProjection;
out vec2 vUv; out vec4 vColor;
void main() { vUv = aUv; vColor = aColor; gl_Position = uProjection * uView * vec4(aPosition, 1.0); }
)";
    // With uHasTexture 0 the quad's shape comes from its coordinates, which are remapped from 0..1
    // to -1..1 so that length() measures from the centre. With a texture the factor a is 1 and the
    // texture's own alpha gives the shape.
    static const char* fs = R"(#version 330 core
in vec2 vUv; in vec4 vColor; out vec4 fragColor;
uniform sampler2D uTexture; uniform int uHasTexture;
void main() {
    float a = uHasTexture != 0 ? 1.0 : smoothstep(1.0, 0.2, length(vUv * 2.0 - 1.0));
    vec4 t = uHasTexture != 0 ? texture(uTexture, vUv) : vec4(1.0);
    fragColor = t * vColor * vec4(1.0, 1.0, 1.0, a);
}
)";
    return {vs, fs};
}

// Position sits in slot 0 as in kMeshVertex, so an uploaded mesh can be drawn into the shadow map
// with the vertex array it already has.
ShaderSource ShadowShader() {
    static const char* vs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProj, uModel;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";
    // Empty on purpose: the rasteriser writes the depth by itself, and the shadow framebuffer has
    // no colour to fill. No texture is read either, so cut-out surfaces cast the shadow of their
    // full triangles.
    static const char* fs = R"(#version 330 core
void main() {}
)";
    return {vs, fs};
}

// Meant for a draw of three vertices with no vertex buffer, as GlDevice::Blit does.
ShaderSource BlitShader() {
    // Vertices 0, 1 and 2 give p (0, 0), (2, 0) and (0, 2), which are clip positions (-1, -1), (3,
    // -1) and (-1, 3). That one triangle covers the whole screen, and on the visible part vUv runs
    // from 0 to 1. A pair of triangles would need six vertices and have a seam along the diagonal.
    static const char* vs = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
    // _Color multiplies the picture, and a uniform that was not set reads as zero in GLSL, so it
    // has to be given as white for a plain copy.
    static const char* fs = R"(#version 330 core
in vec2 vUv; out vec4 fragColor;
uniform sampler2D _MainTex; uniform vec4 _Color;
void main() { fragColor = texture(_MainTex, vUv) * _Color; }
)";
    return {vs, fs};
}

}  // namespace engine::gl
