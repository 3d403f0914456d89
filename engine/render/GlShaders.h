#pragma once
// GLSL 330 sources of the built-in shaders, by the names materials use.
#include <string>

namespace engine::gl {

struct ShaderSource {
    const char* vertex;
    const char* fragment;
};

// Mesh shaders: "Standard", "CarBody", "Course", "Unlit". Null for an unknown name.
const ShaderSource* MeshShader(const std::string& name);
// Interface shaders: "UI/Default", "UI/Greyscale" (or "UI/Grayscale"), "UI/ButtonLight".
const ShaderSource* UiShader(const std::string& name);
ShaderSource SkyShader();
ShaderSource ParticleShader();
ShaderSource ShadowShader();
ShaderSource BlitShader();

}  // namespace engine::gl
