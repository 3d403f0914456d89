// The level showcase: one level file built with a car, followed by a trailing camera, to
// look at and drive a level without the session around it. The level is chosen with
// VELKARO_SHOWCASE_LEVEL (a file name under content/levels without ".json", default
// "track_01"); VELKARO_SHOWCASE_VIEW=overview looks down on the whole course instead (introN: from
// the start of intro waypoint N; targetD: the target's side from D metres), and
// VELKARO_SHOWCASE_TRACE=1 logs where the car is, its speed, its wheels down and its nose and
// roof angles (for placing jumps and targets, and seeing how a car flies and lands).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/controls/PlayerCanvasBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/spline/Spline.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/session/LevelLoader.h"
#include "scenes/Scenes.h"
#include "scenes/play/LevelRun.h"
#include "scenes/sandbox/Sandbox.h"

namespace scenes::play {
namespace {

using namespace engine;

// Logs the car's position, speed and grounded wheels five times a second (level authoring).
class CarTrace : public Component {
  public:
    void Update() override {
        CarController* car = VehicleSystem::Current().playerCar();
        if (!car || Time::time() < next_) return;
        next_ = Time::time() + 0.2f;
        Vec3 p = car->transform().position();
        // The nose's angle above the horizon and how far the roof leans from up, in degrees.
        Vec3 forward = car->transform().forward(), up = car->transform().up();
        float pitch = glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
        float tilt = glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
        char line[200];
        std::snprintf(line, sizeof line,
                      "trace t=%.1f pos=(%.1f, %.1f, %.1f) speed=%.1f grounded=%d pitch=%.0f "
                      "tilt=%.0f",
                      Time::time(), p.x, p.y, p.z, car->speed(), car->GroundedWheelCount(), pitch,
                      tilt);
        Log::Info(line);
    }

  private:
    float next_ = 0;
};

// Above and behind the course, far enough back for its whole extent to fit in the view.
void Overview(Transform& eye, const GameObject& level) {
    Vec3 lo(1e9f), hi(-1e9f);
    for (Spline* s : level.GetComponentsInChildren<Spline>())
        for (int i = 0; i <= 40; ++i) {
            Vec3 p = s->transform().TransformPoint(s->Evaluate(i / 40.0).position);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    Vec3 mid = (lo + hi) * 0.5f;
    float extent = std::max({hi.x - lo.x, hi.z - lo.z, 60.0f});
    Vec3 back = glm::normalize(Vec3(-0.25f, 1.1f, -0.8f));
    // 60 degrees of vertical view; the wide screen shows more across.
    float distance = extent * 0.5f / std::tan(glm::radians(30.0f)) * 1.1f;
    eye.SetPosition(mid + back * distance);
    eye.LookAt(mid);
}

void BuildShowcase() {
    RenderSettings::Reset();
    const char* chosen = std::getenv("VELKARO_SHOWCASE_LEVEL");
    std::string id = chosen && *chosen ? chosen : "track_01";
    game::LevelLoadResult r =
        game::LevelLoader::LoadFile(game::LevelLoader::DefaultFolder() + "/" + id + ".json");
    if (!r.ok()) {
        Log::Error("Level showcase: " + r.Report());
        return;
    }
    RenderSettings::skybox = CreateSkyMaterial(r.level->index % kSkyLooks);
    // A look at one graphics level: 0 low, 1 medium, 2 high.
    if (const char* q = std::getenv("VELKARO_SHOWCASE_QUALITY"); q && *q)
        QualitySettings::SetQualityLevel(std::atoi(q));
    LevelRunWorld world = BuildLevelRun(*r.level, Application::autopilot, true);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>()->farClipPlane = 3000;
    const char* viewName = std::getenv("VELKARO_SHOWCASE_VIEW");
    std::string view = viewName ? viewName : "";
    if (view == "overview") {
        Overview(eye->transform(), *world.level);
        return;  // a picture of the course, without the driving controls
    }
    if (view.rfind("target", 0) == 0 && r.level->landing) {
        // The target's side from D metres off (30 unless given), a little above its top.
        float d = view.size() > 6 ? float(std::atof(view.c_str() + 6)) : 0;
        if (d <= 0) d = 30;
        Vec3 c = r.level->landing->pose.position;
        Vec3 at = c + Vec3(-d, d * 0.15f, d * 0.3f);
        eye->transform().SetPosition(at);
        eye->transform().SetRotation(math::LookRotation(glm::normalize(c - Vec3(0, 0.8f, 0) - at)));
        return;
    }
    if (view.rfind("intro", 0) == 0 && view.size() > 5) {
        // The start pose of intro waypoint N, as the flythrough shows it.
        int n = std::atoi(view.c_str() + 5);
        if (n >= 0 && n < int(r.level->intro.size())) {
            eye->transform().SetPosition(r.level->intro[size_t(n)].from.position);
            eye->transform().SetRotation(r.level->intro[size_t(n)].from.Rotation());
        }
        return;
    } else {
        eye->transform().SetPosition(r.level->spawn + Vec3(-12, 5, 0));
        auto* trail = eye->AddComponent<sandbox::TrailCamera>();
        trail->distance = 12;
        trail->height = 5;
        trail->stiffness = 4;
        trail->restingForward = Vec3(1, 0, 0);  // levels run along +X
    }
    if (const char* trace = std::getenv("VELKARO_SHOWCASE_TRACE"); trace && *trace == '1')
        eye->AddComponent<CarTrace>();
    BuildPlayerCanvas();
}

}  // namespace
}  // namespace scenes::play

namespace scenes {

void RegisterLevelShowcaseScene(engine::SceneManager& scenes) {
    scenes.Register(kLevelShowcaseScene, "levels", play::BuildShowcase);
}

}  // namespace scenes
