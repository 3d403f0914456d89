/*
 * Holds the static storage behind the scene-wide look; the ambient defaults are written both here
 * and in Reset, so change them in both places.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

MaterialPtr RenderSettings::skybox;
Color RenderSettings::ambientLight = Color(0.42f, 0.45f, 0.52f);
float RenderSettings::ambientIntensity = 1;
Light* RenderSettings::sun = nullptr;
bool RenderSettings::fog = false;
Color RenderSettings::fogColor = Color(0.6f, 0.7f, 0.8f);
float RenderSettings::fogDensity = 0.005f;

void RenderSettings::Reset() {
    skybox.reset();
    ambientLight = Color(0.42f, 0.45f, 0.52f);
    ambientIntensity = 1;
    sun = nullptr;
    fog = false;
}

}  // namespace engine
