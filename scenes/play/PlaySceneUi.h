#pragma once
// The play scene's screens on one canvas, wired to UIManager: the in-play screens (HUD, pause,
// wasted, level complete, rating and ramp-mode popups, repair prompts) and the session's own
// lose popup and intro overlay with its skip button.
#include <string>

namespace engine {
class GameObject;
}  // namespace engine

namespace game {
class UIManager;
}

namespace scenes::play {

// Builds the canvas and fills the hub's fields.
engine::GameObject* BuildPlayUi(game::UIManager& ui, const std::string& levelTitle);

}  // namespace scenes::play
