#pragma once
// The pause screen of a level, which the menu also shows as its settings screen: music and
// sound volume, graphics quality and the way to the controls screen.
namespace engine {
class Button;
class Transform;
}  // namespace engine
namespace game {
class TrackPauseUIController;
}

namespace scenes::screens {

// Hidden. With `isIngame` cleared (the menu's settings) it has no home button and leaves the
// time scale alone.
game::TrackPauseUIController* BuildPauseScreen(engine::Transform& canvas, bool isIngame);
// Escape, P and a controller's Start press `button`: the keys that pause and resume.
void AddPauseKeys(engine::Button* button);

}  // namespace scenes::screens
