#pragma once
// A plain garage screen for the menu until the garage with its roster lands: the car shown,
// Play on the way to a level, Ready on the way from home, and Back.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class MainMenuManager;
}

namespace scenes::menu {

struct GarageScreen {
    engine::GameObject* root = nullptr;
    engine::GameObject* play = nullptr;
    engine::GameObject* ready = nullptr;
};

GarageScreen BuildStandInGarage(engine::Transform& canvas, game::MainMenuManager& menu);

}  // namespace scenes::menu
