// The world round the course: the sky dome, the sea and the surf at the islands. Each has a
// cheap form for the low quality level (VELKARO_VERTEX_LIGHTING), which a software renderer
// runs: the sky's clouds are one texture read, the sea is lit at its vertices.
#include "engine/render/GlShaders.h"

namespace engine::gl {

ShaderSource SkyShader() {
    static const char* vs = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
    static const char* fs = R"(#version 330 core
in vec2 vNdc; out vec4 fragColor;
uniform mat4 uInvViewProj; uniform vec3 uCameraPos, uLightDir; uniform float uTime;
uniform vec4 _SkyTopColor, _SkyHorizonColor, _GroundColor, _SunColor, _SunDirection, _CloudColor;
uniform float _SunSize, _Stars, _Clouds, _Exposure, _Rotation, _Moon, _SunFromLight;
uniform sampler2D _CloudTex;
float Hash(vec3 p) { p = fract(p * 0.3183099 + 0.1); p *= 17.0; return fract(p.x * p.y * p.z * (p.x + p.y + p.z)); }
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - uCameraPos);
    float h = d.y;
    // The sun stands where the scene's light comes from, so shading, glint and disc agree.
    vec3 sd = normalize(_SunFromLight > 0.5 ? -uLightDir : _SunDirection.xyz);
    float cosA = dot(d, sd);
    float up = clamp(h, 0.0, 1.0);
    vec3 c = mix(_SkyHorizonColor.rgb, _SkyTopColor.rgb, pow(up, 0.5));
    // Brighter towards the sun low on the sky, as the light scatters.
    c += _SunColor.rgb * pow(max(cosA, 0.0), 6.0) * 0.22 * (1.0 - up);
    // Below the horizon: the haze the sea and the islands melt into.
    c = mix(c, _GroundColor.rgb, smoothstep(0.0, -0.04, h));
    if (_SunSize > 0.0 && h > -0.02) {
        float disc = smoothstep(cos(_SunSize), cos(_SunSize * 0.85), cosA);
        if (_Moon > 0.5) {
            // A crescent: the disc minus one pushed aside.
            vec3 side = normalize(cross(sd, vec3(0.0, 1.0, 0.0)) + vec3(0.0, 0.3, 0.0));
            float shadow = smoothstep(cos(_SunSize), cos(_SunSize * 0.85), dot(d, normalize(sd + side * _SunSize * 0.55)));
            c = mix(c, _SunColor.rgb * 1.1, disc * (1.0 - shadow * 0.85));
            c += _SunColor.rgb * pow(max(cosA, 0.0), 300.0) * 0.15;
        } else {
            c = mix(c, _SunColor.rgb * 1.6, disc);
            c += _SunColor.rgb * (pow(max(cosA, 0.0), 90.0) * 0.35 + pow(max(cosA, 0.0), 12.0) * 0.1);
        }
    }
    float r = radians(_Rotation);
    vec2 rd = mat2(cos(r), -sin(r), sin(r), cos(r)) * d.xz;
    if (_Stars > 0.0 && h > 0.0) {
        vec3 cell = floor(vec3(rd.x, d.y, rd.y) * 220.0);
        float s = Hash(cell);
        float tw = 0.65 + 0.35 * sin(uTime * 1.7 + s * 40.0);
        c += vec3(step(0.988, s) * tw * _Stars * smoothstep(0.02, 0.35, h));
    }
    if (_Clouds > 0.0 && h > 0.0) {
        // A flat deck of cloud seen from below, drifting with the wind.
        vec2 uv = rd / (h + 0.1) * 0.16 + vec2(uTime * 0.0015, uTime * 0.0007);
        float n = texture(_CloudTex, uv).r;
#ifndef VELKARO_VERTEX_LIGHTING
        n = n * 0.7 + texture(_CloudTex, uv * 2.7 + vec2(0.31, 0.17)).r * 0.3;
#endif
        float cov = smoothstep(1.0 - _Clouds, 1.0 - _Clouds + 0.28, n);
        // Thick middles darker, edges towards the sun lit.
        vec3 cloud = _CloudColor.rgb * mix(1.05, 0.72, smoothstep(0.5, 1.0, n));
        cloud += _SunColor.rgb * pow(max(cosA, 0.0), 8.0) * 0.35 * (1.0 - cov * 0.5);
        c = mix(c, cloud, cov * smoothstep(0.0, 0.18, h) * 0.92);
    }
    fragColor = vec4(c * _Exposure, 1.0);
}
)";
    return {vs, fs};
}

ShaderSource OceanShader() {
    static const char* vs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel, uView, uProjection;
uniform vec3 uCameraPos, uLightDir, uLightColor, uAmbient, uFogColor;
uniform float uTime;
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
    vLit = c;
#endif
    gl_Position = uProjection * uView * world;
}
)";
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
    vec3 c = vLit;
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
#endif
    if (uFog != 0) {
        float k = uFogDensity * dist;
        c = mix(uFogColor, c, exp(-k * k));
    }
    fragColor = vec4(c, 1.0);
}
)";
    return {vs, fs};
}

// Surf round an island: uv.x runs from the shore (0) out to the ring's edge (1).
ShaderSource FoamShader() {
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
