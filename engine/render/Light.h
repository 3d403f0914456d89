#pragma once
// Lights. The renderer lights the scene with the brightest active directional light.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color = Color(1, 0.956f, 0.839f);
    float intensity = 1;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.8f;
    float range = 10;  // point lights
};

}  // namespace engine
