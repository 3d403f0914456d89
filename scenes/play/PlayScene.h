#pragma once
// The play scene (build index 1). The session manager (GameManager) is created before the chase
// camera rig, and its creation hook runs first: it loads the level and spawns the car, pointing
// the camera at it. Loading the level wakes the rest of the scene on the way (objects made by a
// creation hook wake at once), so the camera may wake before the car exists; its first
// placement then waits for its target, at its first-frame step at the latest. Either way the
// rig is behind the car before the level intro swoops the camera down onto the pivot.
#include <functional>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/profile/GameMode.h"

namespace game {
class ChaseCameraController;
class GameManager;
class UIManager;
}  // namespace game

namespace scenes::play {

// Where the play scene takes its level templates and cars; tests swap in small ones.
struct PlayContent {
    std::function<std::vector<engine::Prefab>(game::GameMode)> levels;
    std::function<std::vector<engine::Prefab>()> cars;
};
PlayContent& Content();

struct PlaySceneObjects {
    game::GameManager* gameManager = nullptr;
    game::ChaseCameraController* chaseCamera = nullptr;
    game::UIManager* uiManager = nullptr;
};

// Builds every object of the play scene (what the scene's builder runs).
PlaySceneObjects BuildPlayScene();

}  // namespace scenes::play
