#include "scenes/menu/MenuWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "game/menu/CarCatalog.h"
#include "game/menu/MainMenuManager.h"
#include "scenes/cars/CarFactory.h"

namespace scenes::menu {

using namespace engine;

namespace {

MaterialPtr Paint(const Color& c, float smooth = 0.3f) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor("_Color", c);
    m->SetFloat("_Glossiness", smooth);
    return m;
}

GameObject* Piece(PrimitiveType type, Transform& parent, const Vec3& at, const Vec3& size,
                  const MaterialPtr& m, const Vec3& euler = Vec3(0)) {
    GameObject* o = CreatePrimitive(type, &parent, m);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(size);
    o->transform().SetLocalEulerAngles(euler);
    return o;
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
    road->transform().SetLocalPosition(
        {-game::MainMenuManager::kHomeCarDriveDistance * 0.5f, 0, 0});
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
    GameObject* strip = Piece(PrimitiveType::Cube, drive->transform(), {0, -0.4f, 0},
                              {1200, 1, 150}, Paint(Color::Bytes(52, 54, 62)));
    strip->name = "RoadSurface";
    for (int i = -5; i <= 5; ++i)
        Piece(PrimitiveType::Cube, drive->transform(), {i * 100.0f, 0.15f, 0}, {50, 0.3f, 6},
              Paint(Color::Bytes(240, 220, 120)));
    // The home car is the roster's third car, in its own colours: something to look forward to.
    const game::CarCatalog& catalog = game::CarCatalog::Game();
    if (catalog.size() > 0) {
        GameObject* body = GameObject::Create("Body", &car->transform());
        BuildCarModel(*body, catalog.cars[std::min<size_t>(2, catalog.size() - 1)]);
    }
}

}  // namespace scenes::menu
