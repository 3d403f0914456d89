#pragma once
// The play scene's own screens: the lose popup and the intro overlay with its skip button, on
// a canvas above the in-play screens, wired to UIManager.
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

// A short message at the top of the screen that survives the next scene load and goes away
// by itself after `seconds` of real time.
engine::GameObject* ShowScreenMessage(const std::string& text, float seconds = 4);

}  // namespace scenes::play
