#pragma once
// Scene-wide look: the sky material and the ambient light.
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/SkyLooks.h"

namespace engine {

class Light;

class RenderSettings {
  public:
    static MaterialPtr skybox;  // a "Sky" material; null: cameras clear to their colour
    static Color ambientLight;  // added to every lit surface
    static float ambientIntensity;
    static Light* sun;  // null: the brightest active directional light
    static bool fog;
    static Color fogColor;
    static float fogDensity;
    static void Reset();
};

}  // namespace engine
