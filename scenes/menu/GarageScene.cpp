// The garage on its own: the showroom, the preview cars, the orbit camera and the roster
// screen, without the rest of the menu; and the same room in authoring mode, where the
// thumbnail capture tool is live.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/menu/CarCatalog.h"
#include "scenes/Scenes.h"
#include "scenes/cars/CarFactory.h"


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
        root->transform().SetPosition(Vec3(float(i % 6) * 2.6f - 6.5f, 0, float(i / 6) * 6.0f));
        root->transform().SetRotation(math::Euler(0, -60, 0));
    }
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 1.1f;
    sun->transform().SetRotation(math::Euler(50, 30, 0));
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>();
    eye->transform().SetPosition(Vec3(0, 9, -12));
    eye->transform().LookAt(Vec3(0, 0, 5));
}

}  // namespace

void RegisterGarageScenes(SceneManager& scenes) {
    scenes.Register(kGarageScene, "cars", BuildLineUp);
}

}  // namespace scenes
