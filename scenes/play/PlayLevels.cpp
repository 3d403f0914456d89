#include "scenes/play/PlayLevels.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/vehicle/CarBuilder.h"
#include "scenes/play/SessionParts.h"

namespace scenes::play {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

engine::MaterialPtr Paint(const Color& c) {
    auto m = std::make_shared<engine::Material>("Standard");
    m->SetColor("_Color", c);
    return m;
}

// A solid box whose top face centre is `top`, `tilt` degrees about Z (positive rises along +X).
GameObject* Slab(engine::Transform* parent, const std::string& name, const Vec3& top,
                 const Vec3& size, const Color& c, float tilt = 0) {
    GameObject* o = engine::CreatePrimitive(engine::PrimitiveType::Cube, parent, Paint(c));
    o->name = name;
    Quat r = math::Euler(0, 0, tilt);
    o->transform().SetLocalRotation(r);
    o->transform().SetLocalPosition(top - r * Vec3(0, size.y / 2, 0));
    o->transform().SetLocalScale(size);
    o->AddComponent<engine::BoxCollider>();
    return o;
}

GameObject* Volume(engine::Transform* parent, const std::string& name, const Vec3& at,
                   const Vec3& size) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->SetTrigger(true);
    return o;
}

engine::ParticleSystem* Confetti(engine::Transform* parent, const Vec3& at) {
    GameObject* o = GameObject::Create("Confetti", parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalRotation(math::Euler(-90, 0, 0));
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 1;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 80}};
    ps->randomHue = true;
    ps->startSpeed = {8, 14};
    ps->startSize = {0.3f, 0.5f};
    ps->gravityModifier = 0.6f;
    ps->shapeAngle = 30;
    return ps;
}

// A stretch of road by the centres of its two ends on the top surface.
struct Segment {
    Vec3 from;
    Vec3 to;
    float width = 12;
};

struct Shot {
    Vec3 from, fromLook, to, toLook;
    float seconds = 3;
};

struct CourseSpec {
    std::string id;
    std::vector<Segment> road;
    Vec3 platformTop;  // centre of the landing platform's top face
    Vec3 platformSize{80, 2, 26};
    std::vector<Shot> shots;
    Color roadColor = Color::Bytes(70, 74, 86);
    Color rampColor = Color::Bytes(250, 170, 40);
};

void PlacePose(engine::Transform& t, const Vec3& at, const Vec3& look) {
    t.SetPosition(at);
    t.SetRotation(math::LookRotation(look - at, math::Up));
}

void BuildCourse(GameObject& root, const CourseSpec& spec) {
    engine::Transform* course = &GameObject::Create("Course", &root.transform())->transform();
    for (size_t i = 0; i < spec.road.size(); ++i) {
        const Segment& s = spec.road[i];
        Vec3 d = s.to - s.from;
        float tilt = glm::degrees(std::atan2(d.y, d.x));
        // A little longer than the stretch, so neighbours overlap without a seam.
        float length = glm::length(d) + 0.6f;
        Slab(course, "Road" + std::to_string(i), (s.from + s.to) * 0.5f, Vec3(length, 1, s.width),
             tilt > 3 ? spec.rampColor : spec.roadColor, tilt);
    }
    GameObject::Create("SpawnPoint", &root.transform())
        ->transform()
        .SetLocalPosition(Vec3(0, kSpawnHeight, 0));
    // Start platform under the spawn point.
    Slab(course, "StartPlatform", Vec3(0, 0, 0), Vec3(14, 1.2f, 14), Color::Bytes(90, 96, 110));

    GameObject* platform = GameObject::Create("LandingPlatform", &root.transform());
    platform->transform().SetLocalPosition(spec.platformTop);
    Slab(&platform->transform(), "Top", Vec3(0), spec.platformSize, Color::Bytes(240, 240, 245));
    Slab(&platform->transform(), "Target", Vec3(0, 0.02f, 0),
         Vec3(spec.platformSize.x * 0.55f, 0.05f, spec.platformSize.z * 0.55f),
         Color::Bytes(230, 60, 60));
    // Rails and an end wall keep a car that lands fast on the platform.
    const Vec3& ps = spec.platformSize;
    const Color rail = Color::Bytes(255, 200, 40);
    Slab(&platform->transform(), "EndWall", Vec3(ps.x / 2 - 0.5f, 2.5f, 0), Vec3(1, 2.5f, ps.z),
         rail);
    for (float side : {-1.0f, 1.0f})
        Slab(&platform->transform(), side < 0 ? "RailLeft" : "RailRight",
             Vec3(0, 1.2f, side * (ps.z / 2 - 0.5f)), Vec3(ps.x, 1.2f, 1), rail);
    GameObject* holder = GameObject::Create("WinVolumeHolder", &platform->transform());
    GameObject* win = Volume(&holder->transform(), "WinVolume", Vec3(0, 1.5f, 0),
                             Vec3(spec.platformSize.x, 3, spec.platformSize.z));
    std::vector<engine::ParticleSystem*> fx{
        Confetti(&platform->transform(), Vec3(-spec.platformSize.x / 2 + 2, 0.5f, -8)),
        Confetti(&platform->transform(), Vec3(-spec.platformSize.x / 2 + 2, 0.5f, 8))};
    AttachLandingPlatform(*platform, *win, fx);

    GameObject* finishes = GameObject::Create("Finishes", &root.transform());
    GameObject* finish =
        Volume(&finishes->transform(), "Finish", spec.platformTop + Vec3(0, 1.5f, 0),
               Vec3(spec.platformSize.x, 3, spec.platformSize.z));
    AttachFinish(*finish);

    // Intro: an anchor, the waypoints (each with its end pose) and the closing zoom point.
    GameObject* intro = GameObject::Create("LevelIntro", &root.transform());
    GameObject::Create("Anchor", &intro->transform());
    for (size_t i = 0; i < spec.shots.size(); ++i) {
        const Shot& s = spec.shots[i];
        GameObject* w = GameObject::Create("Waypoint" + std::to_string(i + 1), &intro->transform());
        PlacePose(w->transform(), s.from, s.fromLook);
        GameObject* end = GameObject::Create("End", &w->transform());
        PlacePose(end->transform(), s.to, s.toLook);
        WaypointTiming timing;
        timing.translateDuration = timing.rotateDuration = s.seconds;
        timing.endDelayTime = 0.3f;
        AttachWaypoint(*w, timing);
    }
    GameObject* zoom = GameObject::Create("ZoomPoint", &intro->transform());
    PlacePose(zoom->transform(), spec.platformTop + Vec3(0, 12, -20), spec.platformTop);
    AttachZoomPoint(*zoom);
    AttachIntro(*intro);
    AttachLevelRoot(root);
}

engine::Prefab Course(CourseSpec spec) {
    std::string id = spec.id;
    return {id, [spec = std::move(spec)](GameObject& root) { BuildCourse(root, spec); }};
}

std::vector<CourseSpec> TrackCourses() {
    CourseSpec one;
    one.id = "track_01";
    one.road = {{{5, 0, 0}, {104, 0, 0}}, {{104, 0, 0}, {116, 2.3f, 0}}};
    one.platformTop = Vec3(172, 0, 0);
    one.shots = {{{-10, 14, -30}, {40, 0, 0}, {90, 14, -30}, {140, 0, 0}, 3},
                 {{170, 20, 30}, {148, 0, 0}, {20, 10, 16}, {0, 0, 0}, 3}};

    CourseSpec two;
    two.id = "track_02";
    two.road = {{{5, 0, 0}, {83, 0, 0}},
                {{83, 0, 0}, {95, 2.3f, 0}},
                {{115, -2, 0}, {184, -2, 0}, 20},  // wide: a hard landing may turn the car
                {{184, -2, 0}, {196, 0.3f, 0}, 16}};
    two.platformTop = Vec3(252, -3, 0);
    two.roadColor = Color::Bytes(60, 80, 110);
    two.rampColor = Color::Bytes(90, 220, 120);
    two.shots = {{{0, 20, 40}, {80, 0, 0}, {120, 20, 40}, {200, 0, 0}, 3},
                 {{250, 18, -30}, {228, -3, 0}, {20, 10, -16}, {0, 0, 0}, 3}};
    return {one, two};
}

std::vector<CourseSpec> RampCourses() {
    CourseSpec one;
    one.id = "ramp_01";
    const float w = 14;
    one.road = {{{5, 0, 0}, {35, 0, 0}, w},       {{35, 0, 0}, {45, -2, 0}, w},
                {{45, -2, 0}, {75, -15, 0}, w},   {{75, -15, 0}, {85, -17, 0}, w},
                {{85, -17, 0}, {110, -17, 0}, w}, {{110, -17, 0}, {122, -14.5f, 0}, w}};
    one.platformTop = Vec3(178, -18, 0);
    one.roadColor = Color::Bytes(120, 70, 150);
    one.rampColor = Color::Bytes(255, 120, 60);
    one.shots = {{{-15, 25, -35}, {55, -10, 0}, {120, 15, -35}, {170, -18, 0}, 3.5f}};
    return {one};
}

engine::Prefab Car(const std::string& id, engine::CarStats stats, Color body, Color cabin) {
    return {id, [=](GameObject& root) {
                engine::CarBlueprint bp;
                bp.stats = stats;
                bp.bodyMesh = engine::MakeBoxMesh(bp.chassisSize, bp.chassisCenter);
                bp.cabinMesh = engine::MakeBoxMesh(bp.cabinSize, bp.cabinCenter);
                bp.wheelMesh = engine::CreatePrimitiveMesh(engine::PrimitiveType::Cylinder);
                Quat onAxle = math::Euler(0, 0, 90);
                for (Vec3& v : bp.wheelMesh->vertices)
                    v = onAxle * (v * Vec3(2 * bp.wheelRadius, 0.14f, 2 * bp.wheelRadius));
                for (Vec3& n : bp.wheelMesh->normals) n = onAxle * n;
                bp.wheelMesh->RecalculateBounds();
                bp.wheelMesh->MarkChanged();
                bp.bodyMaterials = {Paint(body), Paint(cabin)};
                bp.wheelMaterials = {Paint(Color::Bytes(20, 20, 22))};
                // Sturdy enough to take the end wall of a landing platform at full speed.
                engine::BuildCar(root, bp).wheelBreakSpeed = 34;
            }};
}

}  // namespace

std::vector<engine::Prefab> BuiltInLevels(game::GameMode mode) {
    std::vector<engine::Prefab> out;
    for (CourseSpec& spec : mode == game::GameMode::FallBreak ? RampCourses() : TrackCourses())
        out.push_back(Course(std::move(spec)));
    return out;
}

std::vector<engine::Prefab> PlayCars() {
    return {
        Car("car_01", {70, 70, 60, 50}, Color::Bytes(220, 40, 40), Color::Bytes(30, 30, 36)),
        Car("car_02", {75, 75, 65, 55}, Color::Bytes(40, 120, 230), Color::Bytes(230, 230, 235)),
        Car("car_03", {85, 80, 70, 60}, Color::Bytes(250, 200, 30), Color::Bytes(20, 20, 24))};
}

}  // namespace scenes::play
