#pragma once
// The HUD, pause and wasted screens, built in code.
namespace engine {
class Transform;
}
namespace game {
class TrackPauseUIController;
class TrackPlayUIController;
class TrackWastedUIController;
}  // namespace game

namespace scenes::screens {

// Shown at once: pause, replay and a reset button with its badge along the top left, and the
// checkpoint notice (hidden) at the top.
game::TrackPlayUIController* BuildHud(engine::Transform& canvas);
// Hidden. With `isIngame` cleared (the menu's settings) it has no home button and leaves the
// time scale alone.
game::TrackPauseUIController* BuildPauseScreen(engine::Transform& canvas, bool isIngame);
// Hidden.
game::TrackWastedUIController* BuildWastedScreen(engine::Transform& canvas);

}  // namespace scenes::screens
