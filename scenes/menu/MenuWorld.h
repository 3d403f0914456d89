#pragma once
// The menu's home stage: a course of the game with the car that drives along it and the home
// camera. The garage's showroom and orbit camera are the garage's own.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace game {
class MainMenuManager;
}

namespace scenes::menu {

// Builds the stage and hands its parts to the menu controller (home car, road, camera).
void BuildMenuWorld(game::MainMenuManager& menu, bool looks);

}  // namespace scenes::menu
