#pragma once
// The play scene (build index 1). Objects are created in this order, so their creation hooks
// run in it too: the profile's serializer, then the session manager (GameManager), then the
// chase camera rig. The session manager therefore spawns the car and points the camera at it
// before the camera's own creation step places the rig behind the car.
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
