#include "scenes/menu/MenuWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "game/menu/MainMenuManager.h"

namespace scenes::menu {

using namespace engine;

namespace {

MaterialPtr Paint(const Color& c, float smooth = 0.3f) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor("_Color", c);
    m->SetFloat("_Glossiness", smooth);
    return m;
}

GameObject* Piece(PrimitiveType type, Transform& parent, const Vec3& at, const Vec3& size, const MaterialPtr& m,
                  const Vec3& euler = Vec3(0)) {
    GameObject* o = CreatePrimitive(type, &parent, m);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(size);
    o->transform().SetLocalEulerAngles(euler);
    return o;
}

// A small car of boxes and wheels, for looks only.
GameObject* ShowCar(const std::string& name, Transform* parent, const Color& body) {
    GameObject* car = GameObject::Create(name, parent);
    Transform& t = car->transform();
    MaterialPtr paint = Paint(body, 0.7f), glass = Paint(Color::Bytes(30, 40, 60), 0.9f),
                tyre = Paint(Color::Bytes(20, 20, 22)), rim = Paint(Color::Bytes(200, 200, 210), 0.8f),
                light = Paint(Color::Bytes(255, 240, 200));
    Piece(PrimitiveType::Cube, t, {0, 0.5f, 0}, {1.8f, 0.5f, 4.1f}, paint);
    Piece(PrimitiveType::Cube, t, {0, 0.95f, -0.25f}, {1.5f, 0.45f, 2.0f}, glass);
    Piece(PrimitiveType::Cube, t, {0, 1.2f, -0.25f}, {1.45f, 0.06f, 1.9f}, paint);
    Piece(PrimitiveType::Cube, t, {0.6f, 0.55f, 2.06f}, {0.35f, 0.14f, 0.04f}, light);
    Piece(PrimitiveType::Cube, t, {-0.6f, 0.55f, 2.06f}, {0.35f, 0.14f, 0.04f}, light);
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.35f, 1.35f}) {
            Piece(PrimitiveType::Cylinder, t, {x, 0.35f, z}, {0.7f, 0.13f, 0.7f}, tyre, {0, 0, 90});
            Piece(PrimitiveType::Cylinder, t, {x * 1.02f, 0.35f, z}, {0.42f, 0.135f, 0.42f}, rim, {0, 0, 90});
        }
    return car;
}

}  // namespace

void BuildMenuWorld(game::MainMenuManager& menu, bool looks) {
    RenderSettings::Reset();
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 1.15f;
    sun->transform().SetRotation(math::Euler(45, -30, 0));
    RenderSettings::skybox = CreateSkyMaterial(0);

    // The home drive lives in small units so the road's length reads as the drive distance.
    constexpr float kDriveScale = 0.06f;
    GameObject* drive = GameObject::Create("HomeDrive");
    drive->transform().SetPosition({0, 0, 30});
    drive->transform().SetLocalScale(Vec3(kDriveScale));
    GameObject* road = GameObject::Create("Road1", &drive->transform());
    road->transform().SetLocalPosition({-game::MainMenuManager::kHomeCarDriveDistance * 0.5f, 0, 0});
    GameObject* car = GameObject::Create("CarHome", &drive->transform());
    car->transform().SetLocalPosition(road->transform().localPosition());
    car->transform().SetLocalScale(Vec3(1 / kDriveScale));
    car->transform().SetLocalEulerAngles({0, 90, 0});
    menu.goRoad1 = road;
    menu.goCarHome = car;

    GameObject* home = GameObject::Create("CameraHome");
    home->tag = "MainCamera";
    home->AddComponent<Camera>()->farClipPlane = 800;
    home->transform().SetPosition({4, 3.2f, 17});
    home->transform().LookAt(Vec3(0, 0.6f, 30));
    menu.cameraHome = home;

    if (!looks) return;
    Piece(PrimitiveType::Plane, GameObject::Create("World")->transform(), {0, 0, 30}, {40, 1, 12},
          Paint(Color::Bytes(70, 110, 80)));
    GameObject* strip = Piece(PrimitiveType::Cube, drive->transform(), {0, -0.4f, 0}, {1200, 1, 150},
                              Paint(Color::Bytes(52, 54, 62)));
    strip->name = "RoadSurface";
    for (int i = -5; i <= 5; ++i)
        Piece(PrimitiveType::Cube, drive->transform(), {i * 100.0f, 0.15f, 0}, {50, 0.3f, 6},
              Paint(Color::Bytes(240, 220, 120)));
    ShowCar("Body", &car->transform(), Color::Bytes(230, 60, 40));

}

}  // namespace scenes::menu
