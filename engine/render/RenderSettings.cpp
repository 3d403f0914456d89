#include "engine/render/RenderSettings.h"

#include <algorithm>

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

MaterialPtr CreateSkyMaterial(int look) {
    struct Look {
        const char* name;
        Color top, horizon, ground, sun;
        float sunSize, stars, clouds;
        Vec4 sunDir;
    };
    static const Look looks[kSkyLooks] = {
        {"Sky Day", Color(0.20f, 0.45f, 0.85f), Color(0.70f, 0.85f, 0.97f),
         Color(0.36f, 0.40f, 0.45f), Color(1.0f, 0.96f, 0.85f), 0.035f, 0, 0.35f,
         Vec4(0.3f, 0.6f, 0.75f, 0)},
        {"Sky Sunset", Color(0.18f, 0.16f, 0.42f), Color(0.98f, 0.52f, 0.25f),
         Color(0.22f, 0.14f, 0.16f), Color(1.0f, 0.7f, 0.35f), 0.06f, 0, 0.25f,
         Vec4(-0.2f, 0.06f, 1, 0)},
        {"Sky Night", Color(0.01f, 0.02f, 0.07f), Color(0.07f, 0.12f, 0.25f),
         Color(0.02f, 0.02f, 0.04f), Color(0.85f, 0.9f, 1.0f), 0.025f, 1, 0.05f,
         Vec4(0.5f, 0.45f, 0.7f, 0)},
        {"Sky Overcast", Color(0.46f, 0.50f, 0.56f), Color(0.74f, 0.76f, 0.78f),
         Color(0.30f, 0.31f, 0.33f), Color(0.95f, 0.95f, 0.95f), 0.0f, 0, 0.9f,
         Vec4(0, 0.7f, 0.7f, 0)},
    };
    const Look& l = looks[std::clamp(look, 0, kSkyLooks - 1)];
    auto m = std::make_shared<Material>("Sky");
    m->name = l.name;
    m->SetColor("_SkyTopColor", l.top);
    m->SetColor("_SkyHorizonColor", l.horizon);
    m->SetColor("_GroundColor", l.ground);
    m->SetColor("_SunColor", l.sun);
    m->SetFloat("_SunSize", l.sunSize);
    m->SetFloat("_Stars", l.stars);
    m->SetFloat("_Clouds", l.clouds);
    m->SetVector("_SunDirection", l.sunDir);
    m->SetFloat("_Exposure", 1);
    m->SetFloat("_Rotation", 0);
    return m;
}

}  // namespace engine
