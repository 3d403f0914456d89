/*
 * Assembles the menu's home scene out of plain objects: a sun and sky, a scaled-down drive holding
 * a road and a car, and a camera aimed at the drive. The menu controller receives the road, car
 * and camera pointers whatever `looks` is, so its own code can run on a bare stage. With `looks`
 * set, a car model and a backdrop are hung on those same objects, which is why they must exist
 * first.
 */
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
#include "game/profile/UserData.h"
#include "game/session/LevelLoader.h"
#include "scenes/cars/CarFactory.h"
#include "scenes/menu/HomeBackdrop.h"

namespace scenes::menu {

using namespace engine;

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
    // Undoes the parent's 0.06 scale (0.06 x 16.67 = 1), so a model hung under the car shows at
    // its own size.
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
    home->GetComponent<Camera>()->farClipPlane = 4000;
    // The home car is the player's chosen car, in its own colours.
    const game::CarCatalog& catalog = game::CarCatalog::Game();
    if (catalog.size() > 0) {
        // Without a profile the choice is index 2. The clamp keeps a stale index inside the
        // catalogue: with two cars, 2 becomes 1. The size check above matters, since an empty
        // catalogue would give a clamp range of 0 to -1.
        int chosen = game::UserData::current ? game::UserData::current->currentCarSelected : 2;
        GameObject* body = GameObject::Create("Body", &car->transform());
        BuildCarModel(*body, catalog.cars[size_t(std::clamp(chosen, 0, int(catalog.size()) - 1))]);
    }
    auto* backdrop = drive->AddComponent<HomeBackdrop>();
    backdrop->levelPath = game::LevelLoader::DefaultFolder() + "/track_01.json";
    backdrop->drive = &drive->transform();
    backdrop->eye = &home->transform();
    // The distance is in the drive's local units, so it is scaled here to world length.
    backdrop->driveLength = game::MainMenuManager::kHomeCarDriveDistance * kDriveScale;
}

}  // namespace scenes::menu
