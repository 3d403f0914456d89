// The garage on its own ("--scene garage"): the showroom, the preview cars, the orbit camera
// and the roster screen, without the rest of the menu. "--scene capture" is the same room in
// authoring mode, with the thumbnail capture tool live (Space: every car, A: one picture).
// "--scene cars" lines every car up for a contact sheet.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "game/menu/CaptureCarFrame.h"
#include "game/menu/CarCatalog.h"
#include "game/menu/GarageController.h"
#include "game/profile/SerializeEventHandler.h"
#include "scenes/Scenes.h"
#include "scenes/cars/CarFactory.h"
#include "scenes/menu/GarageScreen.h"

namespace scenes {
namespace {

using namespace engine;

void BuildLineUp() {
    RenderSettings::Reset();
    RenderSettings::skybox = CreateSkyMaterial(1);
    const auto& cat = game::CarCatalog::Game();
    for (size_t i = 0; i < cat.cars.size(); ++i) {
        GameObject* root = GameObject::Create(cat.cars[i].id);
        BuildCarModel(*root, cat.cars[i]);
        root->transform().SetPosition(Vec3(float(i % 6) * 3.0f - 7.5f, 0, float(i / 6) * 6.5f));
        root->transform().SetRotation(math::Euler(0, 25, 0));
    }
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 1.1f;
    sun->transform().SetRotation(math::Euler(50, 150, 0));
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>();
    eye->transform().SetPosition(Vec3(0, 9, 22));
    eye->transform().LookAt(Vec3(0, 0, 5));
}

GarageParts BuildGarageRoom() {
    RenderSettings::Reset();
    RenderSettings::skybox = CreateSkyMaterial(2);
    GameObject::Create("SerializeEventHandler")->AddComponent<game::SerializeEventHandler>();
    GarageParts parts = BuildGarage(game::CarCatalog::Game());
    parts.buttonPlay->onClick.AddListener([] { Engine::Current().scenes().LoadScene(kMenuScene); });
    parts.buttonBack->onClick.AddListener([] { Engine::Current().scenes().LoadScene(kMenuScene); });
    return parts;
}

void BuildCaptureRoom() {
    GarageParts parts = BuildGarageRoom();
    // The capture camera frames the shown car from the garage pose, on a clear background.
    GameObject* eye = GameObject::Create("CaptureCamera", &parts.camera->transform());
    auto* cam = eye->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 0, 0);
    cam->fieldOfView = parts.camera->fieldOfView;
    auto* tool = GameObject::Create("CaptureCarFrame")->AddComponent<game::CaptureCarFrame>();
    tool->camera = cam;
    tool->garageController = parts.garage;
}

}  // namespace

void RegisterGarageScenes(SceneManager& scenes) {
    scenes.Register(kCarsScene, "cars", BuildLineUp);
    scenes.Register(kGarageScene, "garage", [] { BuildGarageRoom(); });
    scenes.Register(kCaptureScene, "capture", BuildCaptureRoom);
}

}  // namespace scenes
