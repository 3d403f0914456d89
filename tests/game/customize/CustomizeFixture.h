/*
 * Puts together the world the customize tests act on: a fresh profile in UserData::current, one
 * paint material and a car whose CarVisualKeeper lists its wheel mounts. Tests repaint the car
 * through body and reach its wheels through Mount.
 */
#pragma once
// A showroom car (a chassis with two painted body parts, four wheel mounts wearing catalogue
// wheels) and a profile with some cash, on the headless interface fixture.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/customize/CarCustomizeKeeper.h"
#include "game/customize/CarVisualKeeper.h"
#include "game/customize/WheelCatalog.h"
#include "game/profile/UserData.h"
#include "tests/game/ui/UiFixture.h"

namespace game {

struct CustomizeFixture : UiFixture {
    engine::GameObject* car = nullptr;
    engine::MaterialPtr body = std::make_shared<engine::Material>("CarBody");

    CustomizeFixture() {
        // A new profile replaces whatever an earlier test left in this static, so cash spent there
        // does not carry over.
        UserData::current = std::make_unique<UserData>();
        UserData::isLoaded = true;
        body->SetColor("_MainColor", engine::Color(0.2f, 0.4f, 0.9f, 1));
        body->SetColor("_DecalColor", engine::Color::White());
        car = engine::GameObject::Create("Car");
        engine::GameObject* chassis = engine::GameObject::Create("Chassis", &car->transform());
        chassis->transform().SetLocalPosition({0, 0.5f, 0});
        for (const char* part : {"Hull", "Cabin"}) {
            auto* o = engine::GameObject::Create(part, &chassis->transform());
            // Both parts hold the same material object, so one SetColor on body shows on the whole
            // car.
            o->AddComponent<engine::MeshRenderer>()->materials = {body};
        }
        auto* visual = car->AddComponent<CarVisualKeeper>();
        // Mounts 0 and 1 are the front pair (z 1.3), 2 and 3 the rear pair; tests rely on this
        // order.
        const engine::Vec3 at[4] = {
            {-0.8f, 0.35f, 1.3f}, {0.8f, 0.35f, 1.3f}, {-0.8f, 0.35f, -1.3f}, {0.8f, 0.35f, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            auto* mount = engine::GameObject::Create("Mount", &car->transform());
            mount->transform().SetLocalPosition(at[i]);
            mount->AddComponent<WheelVisual>();
            WheelCatalog::InstallRim(mount->transform(), 0);
            WheelCatalog::InstallTire(mount->transform(), 0);
            visual->wheelPositions.emplace_back(mount);
        }
    }
    // The index follows the order of the position table and must be 0 to 3.
    engine::Transform& Mount(int i) {
        return car->GetComponent<CarVisualKeeper>()->wheelPositions[i]->transform();
    }
};

}  // namespace game
