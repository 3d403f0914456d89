#pragma once
// The play scene's own screens: the lose popup, the intro overlay with its skip button, the two
// repair prompts and a stand-in level-complete panel, on one canvas, wired to UIManager.
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class UIManager;
}

namespace scenes::play {

// Builds the canvas under a new root object and fills the hub's fields.
engine::GameObject* BuildPlayUi(game::UIManager& ui, const std::string& levelTitle);

}  // namespace scenes::play
