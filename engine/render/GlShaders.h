#pragma once
// GLSL 330 sources of the built-in shaders, by the names materials use.
#include <string>

namespace engine::gl {

struct ShaderSource {
    const char* vertex;
    const char* fragment;
};

// Mesh shaders: "Standard", "CarBody", "Course", "Unlit", "Ocean", "Foam". Null for an unknown
// name.
const ShaderSource* MeshShader(const std::string& name);
// Interface shaders: "UI/Default", "UI/Greyscale" (or "UI/Grayscale"), "UI/ButtonLight".
const ShaderSource* UiShader(const std::string& name);
// The world's own shaders (GlWorldShaders.cpp): the sky dome, the sea and the surf round the
// islands. "Ocean" and "Foam" are mesh shaders too.
ShaderSource SkyShader();
// The sky of the low quality level, drawn as a grid of kLowSkyColumns x kLowSkyRows cells over
// the screen: its (kLowSkyColumns + 1) x (kLowSkyRows + 1) corners made from the vertex index,
// row by row, and two indexed triangles a cell.
ShaderSource LowSkyShader();
inline constexpr int kLowSkyColumns = 24, kLowSkyRows = 14;
ShaderSource OceanShader();
ShaderSource FoamShader();
ShaderSource ParticleShader();
ShaderSource ShadowShader();
ShaderSource BlitShader();

}  // namespace engine::gl
